#include "app/App.h"

#include "engine/audio/Mixer.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "game/content/GameScenes.h"
#include "game/persistence/GameSettingsFile.h"

namespace wx {

App::App(Platform& platform, AppConfig config) : _platform(platform), _config(std::move(config)) {}

App::~App() {
    Shutdown();
}

bool App::Fail(const std::string& error) {
    _error = error;
    _platform.Log(_error);
    _platform.RequestQuit();
    return false;
}

void App::Init() {
    _engine = std::make_unique<Engine>(_platform);
    _engine->Audio().Seed(_config.soundSeed);
    _engine->SetTargetFrameRate(_config.targetFrameRate);
    _engine->SetDrawsFrames(_config.drawsFrames);
    std::string error;
    const std::string settingsFile = _config.settingsFile.empty()
                                         ? _config.assetsDir + "/settings/game_settings.json"
                                         : _config.settingsFile;
    auto settings = GameSettingsFile::Load(settingsFile, &error);
    if (!settings) {
        Fail("settings not loaded: " + error);
        return;
    }
    _settings = std::make_unique<GameSettings>(std::move(*settings));
    _font = std::make_shared<FontAtlas>();
    if (!_font->Load(_config.assetsDir + "/fonts/ui_atlas.png", _config.assetsDir + "/fonts/ui_atlas.json",
                     &error)) {
        Fail("font atlas not loaded: " + error);
        _font.reset();
        return;
    }
    _services = std::make_unique<PublisherServices>(_platform, _config.services);
    _context = std::make_unique<GameContext>(GameContext{_config.assetsDir, *_settings, *_services, {}});
    if (!_context->levels.Find(_config.assetsDir, _config.levelFile, error)) {
        Fail("level not loaded: " + error);
        return;
    }
    // A level file is read when it is first played; a broken one stops the run there.
    _context->levels.onError = [this](const std::string& why) { Fail("level not loaded: " + why); };
    _sceneRenderer = std::make_unique<SceneRenderer>(_font);
    RegisterGameScenes(*_engine, *_context);
    _engine->LoadSceneNow(kStartupSceneIndex);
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
    if (!_backend || !_engine || Failed()) return false;
    const int w = _platform.Width(), h = _platform.Height();
    // Bodies are drawn between their last two fixed steps; the scene gets its own poses back.
    _engine->Motion().Apply();
    _sceneRenderer->Build(_engine->GetScene(), w, h, _renderList);
    _engine->Motion().Restore();
    _backend->Render(_renderList, w, h);
    _platform.Present();
    return true;
}

void App::Frame(double dt) {
    if (Failed()) return;
    _engine->Frame(dt);
    if (_config.render) Render();
}

void App::Shutdown() {
    // GL objects go while the context is still current.
    _backend.reset();
    _engine.reset();
}

void App::GraphicsLost() {
    // The renderer goes now, while the context is lost: the browser ignores the deletes it makes
    // on the way out, and the names it frees are never handed out again, so the renderer built
    // on the restored context deletes none of them a second time.
    _backend.reset();
    _backendTried = false;
}

AppCallbacks App::Callbacks() {
    return {[this] { Init(); }, [this](double dt) { Frame(dt); }, [this] { Shutdown(); },
            [this] { GraphicsLost(); }};
}

}  // namespace wx
