#pragma once
// The app as every target runs it: the engine, the game's scenes and the renderer, driven by the
// platform's init / frame / shutdown callbacks.

#include "engine/core/Engine.h"
#include "engine/graphics/SceneRenderer.h"
#include "engine/render/RenderBackend.h"

#include <memory>
#include <string>

namespace wx {

struct AppConfig {
    std::string assetsDir = "assets";  ///< folder holding fonts/, levels/, settings/
    bool render = true;                ///< draw frames (off for headless runs without screenshots)
    int targetFrameRate = 45;
};

class App {
public:
    /// The platform must outlive the app.
    App(Platform& platform, AppConfig config);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// Builds the engine and the renderer, registers the scenes and loads the first one.
    void Init();
    /// One frame of dt unscaled seconds: the engine's phases, then drawing.
    void Frame(double dt);
    void Shutdown();
    /// Callbacks for Platform::Run.
    AppCallbacks Callbacks();

    /// Draws the current scene into the bound framebuffer; false without a usable renderer.
    bool Render();
    void SetRenderEveryFrame(bool on) { _config.render = on; }

    Engine& GetEngine() { return *_engine; }
    RenderBackend* Backend() { return _backend.get(); }
    const std::shared_ptr<FontAtlas>& Font() const { return _font; }

private:
    Platform& _platform;
    AppConfig _config;
    std::unique_ptr<Engine> _engine;
    std::shared_ptr<FontAtlas> _font;
    std::unique_ptr<SceneRenderer> _sceneRenderer;
    std::unique_ptr<RenderBackend> _backend;
    RenderList _renderList;
    bool _backendTried = false;
};

}  // namespace wx
