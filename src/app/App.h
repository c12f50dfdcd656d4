#pragma once
// The app as every target runs it: the engine, the game's scenes and the renderer, driven by the
// platform's init / frame / shutdown callbacks.

#include "engine/core/Engine.h"
#include "engine/graphics/SceneRenderer.h"
#include "engine/render/RenderBackend.h"
#include "game/content/GameScenes.h"
#include "game/core/GameSettings.h"
#include "services/PublisherServices.h"
#include "services/ServicesConfig.h"

#include <cstdint>
#include <memory>
#include <string>

namespace wx {

struct AppConfig {
    std::string assetsDir = "assets";  ///< folder holding fonts/, levels/, settings/
    bool render = true;                ///< draw frames (off for headless runs without screenshots)
    bool drawsFrames = true;           ///< any frame is drawn at all; false skips work that only shows
    int targetFrameRate = 45;
    std::string settingsFile;  ///< the authored settings record; empty: the shipped one
    std::string levelFile;     ///< play only this level file; empty: the shipped levels
    ServicesConfig services;   ///< remote configuration store and the simulated ad network
    uint64_t soundSeed = 1;    ///< the mixer's own random source (the run's seed)
};

class App {
public:
    /// The platform must outlive the app.
    App(Platform& platform, AppConfig config);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// Loads the settings record, starts the services, builds the engine and the renderer,
    /// registers the scenes and loads the first one. A missing or unreadable asset (the settings
    /// record included) logs a message naming the file, asks the platform to quit and leaves
    /// Failed() true; the frames that may still come do nothing.
    void Init();
    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }
    /// One frame of dt unscaled seconds: the engine's phases, then drawing.
    void Frame(double dt);
    void Shutdown();
    /// The GL context is gone: the renderer is destroyed while it is (its deletes are ignored);
    /// the next frame drawn makes a new renderer, with every GL object, on the restored context.
    void GraphicsLost();
    /// Callbacks for Platform::Run.
    AppCallbacks Callbacks();

    /// Draws the current scene into the bound framebuffer; false without a usable renderer.
    bool Render();

    Engine& GetEngine() { return *_engine; }
    /// The run's settings record and services; valid once Init has succeeded.
    GameSettings& Settings() { return *_settings; }
    PublisherServices* Services() { return _services.get(); }
    RenderBackend* Backend() { return _backend.get(); }
    const std::shared_ptr<FontAtlas>& Font() const { return _font; }

private:
    Platform& _platform;
    AppConfig _config;
    // Declared before the engine: scene components hold references into these.
    std::unique_ptr<GameSettings> _settings;
    std::unique_ptr<PublisherServices> _services;
    std::unique_ptr<GameContext> _context;
    std::unique_ptr<Engine> _engine;
    std::shared_ptr<FontAtlas> _font;
    std::unique_ptr<SceneRenderer> _sceneRenderer;
    std::unique_ptr<RenderBackend> _backend;
    RenderList _renderList;
    bool _backendTried = false;
    std::string _error;

    bool Fail(const std::string& error);
};

}  // namespace wx
