#include "app/App.h"

#include "engine/render/gl/GlRenderBackend.h"
#include "game/content/GameScenes.h"

namespace wx {

App::App(Platform& platform, AppConfig config) : _platform(platform), _config(std::move(config)) {}

App::~App() { Shutdown(); }

void App::Init() {
    _engine = std::make_unique<Engine>(_platform);
    _engine->SetTargetFrameRate(_config.targetFrameRate);
    _font = std::make_shared<FontAtlas>();
    std::string error;
    if (!_font->Load(_config.assetsDir + "/fonts/ui_atlas.png", _config.assetsDir + "/fonts/ui_atlas.json", &error)) {
        _platform.Log("Font atlas not loaded: " + error);
        _font.reset();
    }
    _sceneRenderer = std::make_unique<SceneRenderer>(_font);
    RegisterGameScenes(*_engine, _config.assetsDir);
    _engine->LoadSceneNow(0);
}

bool App::Render() {
    if (!_backendTried) {
        _backendTried = true;
        if (GlProcLoader loader = _platform.GlLoader()) {
            auto gl = std::make_unique<GlRenderBackend>(loader);
            if (gl->Ok())
                _backend = std::move(gl);
            else
                _platform.Log("Renderer unavailable: " + gl->Error());
        }
    }
    if (!_backend || !_engine) return false;
    const int w = _platform.Width(), h = _platform.Height();
    _sceneRenderer->Build(_engine->GetScene(), w, h, _renderList);
    _backend->Render(_renderList, w, h);
    _platform.Present();
    return true;
}

void App::Frame(double dt) {
    _engine->Frame(dt);
    if (_config.render) Render();
}

void App::Shutdown() {
    // GL objects go while the context is still current.
    _backend.reset();
    _engine.reset();
}

AppCallbacks App::Callbacks() {
    return {[this] { Init(); }, [this](double dt) { Frame(dt); }, [this] { Shutdown(); }};
}

}  // namespace wx
