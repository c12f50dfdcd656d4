#pragma once
// The app as every target runs it: the engine, the game's scenes and the renderer, driven by the
// platform's init / frame / shutdown callbacks.

#include "app/Replay.h"
#include "app/RunRecorder.h"
#include "engine/core/Engine.h"
#include "engine/graphics/SceneRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderQuality.h"
#include "game/content/GameScenes.h"
#include "game/core/GameSettings.h"
#include "services/PublisherServices.h"
#include "services/ServicesConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace wx {

struct AppConfig {
    std::string assetsDir = "assets";  ///< folder holding fonts/, levels/, settings/
    bool render = true;                ///< draw frames (off for headless runs without screenshots)
    bool drawsFrames = true;           ///< any frame is drawn at all; false skips work that only shows
    int targetFrameRate = 45;
    bool adaptQuality = false;  ///< on a screen: draw less while frames run long (RenderQuality.h)
    std::string settingsFile;   ///< the authored settings record; empty: the shipped one
    std::string levelFile;      ///< play only this level file; empty: the shipped levels
    ServicesConfig services;    ///< remote configuration store and the simulated ad network
    /// Keep every level run in the data folder (RunStore); off while a replay plays.
    bool recordRuns = true;
    /// What every run is recorded with beside its input (version, seed, files, options).
    Replay runHeader;
    /// Playing a level run's replay: the app plays on this copy of the save (in memory) and starts
    /// the level with the random source, clocks and ads as the run had them.
    std::optional<Replay::RunStart> replayStart;
    /// Where a run that ends in an error or a failed save leaves its replay; empty: the data
    /// folder's Replays/bug-report.json, or the temporary folder's waxline-bug-report.json when
    /// the data folder cannot take it.
    std::string bugReportPath;
    uint64_t soundSeed = 1;  ///< the mixer's own random source (the run's seed)
    bool keepsSound = true;  ///< the mix is heard or kept; false: nobody listens (Mixer::SetUnheard)
    /// The font atlas's further parts (its CJK glyphs) are read only once the screens' language
    /// needs them, as the platform brings them (AssetArrived), rather than at the start.
    bool fontPartsLater = false;
    /// On a screen: the first frame that draws the level scene with a renderer is a loading frame.
    /// The level is under the curtain there, so the player sees the start-up's cover while the
    /// renderer makes what it meets first (the rasteriser's code for each program and state, the
    /// font atlas, the painted pictures); the level's clock leaves that frame's drawing out, so
    /// the curtain's fade and the level's first frames come at an even pace after it.
    bool loadingFrame = false;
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

    /// Presses the UI element of that name (UiPressByName) and notes it in the run; false when
    /// it was not there.
    bool Press(const std::string& name);
    /// Called after every tick, after the run recorder; returning false ends the frame's ticks.
    void SetAfterTick(std::function<bool()> afterTick) { _afterTick = std::move(afterTick); }
    /// The level run being recorded, or the last one (null when runs are not recorded).
    const RunRecorder* Runs() const { return _runs.get(); }
    /// The last level run that ended (kept while a replay is watched), else the one being played.
    const Replay* LastRun() const;

    /// Watches a level run's replay in place of the game (the browser's "watch replay"): from the
    /// next frame the game starts again on the replay's copy of the save and plays its input,
    /// `speed` (1 or 2) ticks a tick, then holds its last frame for a moment and comes back as the
    /// data folder has it. Returns the reason of a refusal (a whole session's replay, another
    /// version, a broken save copy); other settings are found as its level loads, and end it there.
    std::string WatchReplay(Replay replay, int speed);
    /// Ends the replay being watched (a skip); the game comes back with the next frame.
    void StopWatching();
    bool Watching() const { return _watched.has_value(); }
    /// How the last watched replay ended ("" while none has): the line it logged.
    const std::string& WatchedEnd() const { return _watchedEnd; }

    /// Draws the current scene into the bound framebuffer; false without a usable renderer.
    bool Render();

    Engine& GetEngine() { return *_engine; }
    /// The run's settings record and services; valid once Init has succeeded.
    GameSettings& Settings() { return *_settings; }
    PublisherServices* Services() { return _services.get(); }
    RenderBackend* Backend() { return _backend.get(); }
    /// How many times the level scene has been loaded: a level start, a retry or the next level.
    int LevelLoads() const { return _levelLoads; }
    /// Whether the last frame was a loading frame (AppConfig::loadingFrame).
    bool WasLoadingFrame() const { return _wasLoadingFrame; }
    const std::shared_ptr<FontAtlas>& Font() const { return _font; }

private:
    /// Whether the atlas holds the glyphs of the screens' language; reads the parts that have
    /// arrived and asks the platform for the others.
    bool FontReady();

    Platform& _platform;
    AppConfig _config;
    bool _shownOnce = false;
    bool _holdingFirstFrame = false;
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
    int _levelLoads = 0;
    bool _levelDrawn = false;  // the renderer has drawn the level scene (its loading frame is past)
    bool _wasLoadingFrame = false;
    double _unplayedSeconds = 0;  // the loading frame's drawing, left out of the next frame's time
    std::optional<RenderQualityGovernor> _quality;  // made with the first renderer, when adapting
    std::string _error;
    std::unique_ptr<RunRecorder> _runs;
    std::function<bool()> _afterTick;
    bool _bugReported = false;
    std::optional<Replay> _lastRun;
    // Watching a replay: what plays, how fast, and the game's own way of recording to come back to.
    std::optional<Replay> _watched;
    InputState _watchedInput;
    int _watchSpeed = 1;
    double _heldSeconds = -1;  // once the replay has ended: how long its last frame has shown
    std::string _watchedEnd;
    bool _restart = false;  // start again (into the replay or back to the game) with the next frame
    // Whether the game itself keeps its runs; _config's is the watched replay's (off) until the
    // game is built again, a frame after the replay ends or is skipped.
    bool _gameRecordsRuns;

    /// Render(), timing a loading frame's drawing (AppConfig::loadingFrame).
    void Draw();
    bool Fail(const std::string& error);
    void ApplyQuality();
    void StartReplayedLevel();
    void Restart();
    void EndWatching(const std::string& how);
    /// After a watched replay's tick: false once it has played its last.
    bool WatchedTick();
    void RunEnded();
    bool ProgressLost();
    /// A run that ends in an error or a failed save leaves its replay for a bug report.
    void WriteBugReport();
};

}  // namespace wx
