#include "app/App.h"

#include "app/ReplayRefusal.h"
#include "app/RunStore.h"
#include "engine/audio/Mixer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StateHash.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/slicer/SliceJobs.h"
#include "engine/ui/UiInput.h"
#include "game/ads/AdvertisementManager.h"
#include "game/content/GameScenes.h"
#include "game/core/ScreenTexts.h"
#include "game/core/SoundBank.h"
#include "game/persistence/AtomicFile.h"
#include "game/persistence/GameSettingsFile.h"
#include "game/startup/PersistentManagerRoot.h"
#include "game/ui/AdOverlays.h"
#include "platform/CalendarDay.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

namespace wx {

namespace {
constexpr double kHeldSeconds = 2.0;  // a watched replay's last frame, before the game comes back
}  // namespace

App::App(Platform& platform, AppConfig config)
    : _platform(platform), _config(std::move(config)), _gameRecordsRuns(_config.recordRuns) {}

App::~App() {
    Shutdown();
}

bool App::Fail(const std::string& error) {
    _error = error;
    _platform.Log(_error);
    WriteBugReport();
    _platform.RequestQuit();
    return false;
}

bool App::Press(const std::string& name) {
    if (_runs) _runs->Press(name);
    return UiPressByName(_engine->GetScene(), name);
}

const Replay* App::LastRun() const {
    if (_lastRun) return &*_lastRun;
    return _runs && _runs->Run().start ? &_runs->Run() : nullptr;
}

std::string App::WatchReplay(Replay replay, int speed) {
    if (!replay.start) return "not a level run's replay";
    if (std::string why = ReplayRefusal(replay); !why.empty()) return why;
    if (replay.levelFile != _config.levelFile) return "replay made on another level file";
    _watched = std::move(replay);
    _watchSpeed = speed == 2 ? 2 : 1;
    _watchedEnd.clear();
    _restart = true;
    return {};
}

void App::StopWatching() {
    if (!_watched) return;
    if (_watchedEnd.empty()) EndWatching("the replay was skipped");
    _watched.reset();
    _restart = true;
}

void App::EndWatching(const std::string& how) {
    _watchedEnd = how;
    _platform.Log(how);
    _heldSeconds = 0;
}

void App::Restart() {
    _restart = false;
    Shutdown();
    _backendTried = false;
    _error.clear();
    _bugReported = false;
    _config.recordRuns = _watched ? false : _gameRecordsRuns;
    _config.replayStart = _watched ? _watched->start : std::nullopt;
    _platform.HoldToday(_watched.has_value(), _watched ? ParseDateText(_watched->date) : std::nullopt);
    // A replay from before runs recorded their language ("") plays in the system's.
    _platform.HoldLanguage(_watched && !_watched->lang.empty(), _watched ? _watched->lang : "");
    _heldSeconds = -1;
    _watchedInput = {};
    Init();
    if (!_watched || Failed()) return;
    _engine->SetTickInputSource([this](InputState& input) {
        const int64_t tick =
            static_cast<int64_t>(_engine->GetTime().frameCount - _watched->start->frameCount);
        _watched->Play(tick, _watchedInput, [this](const std::string& name) { Press(name); });
        input = OnSurface(*_watched, _watchedInput, _platform.Width(), _platform.Height());
    });
}

bool App::WatchedTick() {
    if (_heldSeconds >= 0) return false;
    const int64_t tick = static_cast<int64_t>(_engine->GetTime().frameCount - _watched->start->frameCount);
    if (tick < _watched->ticks) return true;
    const std::string hash = StateHashHex(StateHash(_engine->GetScene()));
    EndWatching(hash == _watched->stateHash
                    ? "the replay ended in its recorded state " + hash
                    : "the replay ended in state " + hash + ", recorded in " + _watched->stateHash);
    return false;
}

void App::StartReplayedLevel() {
    const Replay::RunStart& start = *_config.replayStart;
    if (_watched && RunSettingsHash(*_settings) != _watched->settingsHash) {
        EndWatching("replay made with other settings");
        _heldSeconds = kHeldSeconds;  // nothing of it to show
    }
    _platform.RestoreRandom({start.randomSeed, start.randomDraws});
    _engine->SetClock({start.time, start.unscaledTime, start.fixedTime, start.accumulator, start.frameCount});
    if (auto* ads = _engine->GetScene().FindObjectOfType<AdvertisementManager>()) {
        if (start.adsInitialized) ads->Initialized();
        ads->lastInterstitialTime = static_cast<float>(start.lastInterstitialTime);
    }
    if (auto* root = _engine->GetScene().FindObjectOfType<PersistentManagerRoot>();
        root && start.saveFailsAt >= 0)
        root->SaveSystem().FailSavesFrom(start.saveFailsAt);
    _services->ads.SetState({start.adsReady, start.adsInitRemaining, start.bannerShown});
    // What earlier levels made on first use outlives them, and where it stands among the scene's
    // roots is part of its state: made again in the order the run had it.
    Scene& scene = _engine->GetScene();
    for (const std::string& name : start.persistentRoots) {
        bool there = false;
        for (const SceneObject* root : scene.Roots())
            there = there || (root->IsPersistent() && root->name == name);
        if (there) continue;
        if (name == "AdOverlayCanvas")
            BuildAdOverlays(scene, _services->ads);
        else if (name == "SliceJobs")
            SliceJobs::Of(scene);
        else
            _platform.Log("Replay: the run had a kept object " + name + " this version does not make");
    }
    if (!SetPersistentActiveFlags(_engine->GetScene(), start.persistentActive))
        _platform.Log("Replay: the screens kept between levels are not the ones the run had");
}

void App::RunEnded() {
    _lastRun = _runs->Run();
    // A data folder another game holds is left to it.
    if (_platform.LockDataFolder()) {
        std::string error;
        if (RunStore(_platform.DataPath() + "/Replays").Keep(_runs->Run(), &error))
            _platform.SyncData();
        else
            _platform.Log("Run not kept: " + error);
    }
    if (ProgressLost()) WriteBugReport();
}

bool App::ProgressLost() {
    auto* root = _engine ? _engine->GetScene().FindObjectOfType<PersistentManagerRoot>() : nullptr;
    return root && !root->SaveSystem().ProgressKept();
}

void App::WriteBugReport() {
    if (!_runs || !_engine || _bugReported) return;
    if (_runs->Running()) _runs->Finish();
    if (!_runs->Run().start) return;  // no level has loaded yet
    _bugReported = true;
    const std::string text = _runs->Run().ToText() + '\n';
    std::vector<std::string> paths;
    if (!_config.bugReportPath.empty()) {
        paths.push_back(_config.bugReportPath);
    } else {
        const RunStore store(_platform.DataPath() + "/Replays");
        std::error_code ec;
        if (_platform.LockDataFolder()) {
            std::filesystem::create_directories(store.Folder(), ec);
            if (!ec) paths.push_back(store.BugReportPath());
        }
        // A save that failed often failed for the whole data folder.
        const auto temp = std::filesystem::temp_directory_path(ec);
        if (!ec) paths.push_back((temp / "waxline-bug-report.json").string());
    }
    for (const std::string& path : paths) {
        if (!WriteFileAtomically(path, text)) continue;
        _platform.SyncData();
        _platform.Log("Bug report: the run's replay is written to " + path);
        return;
    }
    _platform.Log("Bug report: the run's replay could not be written");
}

void App::Init() {
    _engine = std::make_unique<Engine>(_platform);
    _engine->Audio().Seed(_config.soundSeed);
    _engine->Audio().SetUnheard(!_config.keepsSound);
    _engine->SetTargetFrameRate(_config.targetFrameRate);
    _engine->SetDrawsFrames(_config.drawsFrames);
    // The sounds are made off the frame while the rest starts, so no frame of play waits for one
    // (the music is synthesised as it plays). A run that draws nothing has no frame to spare:
    // there each is made when first used.
    if (_config.drawsFrames) {
        BuildSoundBank(_engine->Audio());
        _engine->Audio().WarmUp();
    }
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
                     &error, _config.fontPartsLater ? 0 : FontAtlas::kEveryPart)) {
        Fail("font atlas not loaded: " + error);
        _font.reset();
        return;
    }
    _services = std::make_unique<PublisherServices>(_platform, _config.services);
    _context =
        std::make_unique<GameContext>(GameContext{_config.assetsDir, *_settings, *_services, {}, {}, {}});
    if (_config.replayStart) _context->saveCopy = _config.replayStart->save;
    if (!_context->levels.Find(_config.assetsDir, _config.levelFile, error)) {
        Fail("level not loaded: " + error);
        return;
    }
    // A level of its own (--level) is played alone, without the bonus rounds between levels.
    if (_config.levelFile.empty()) _context->bonusRounds.FindBonusRounds(_config.assetsDir);
    // A level file is read when it is first played; a broken one stops the run there.
    _context->levels.onError = [this](const std::string& why) { Fail("level not loaded: " + why); };
    _context->bonusRounds.onError = _context->levels.onError;
    _sceneRenderer = std::make_unique<SceneRenderer>(_font);
    if (_config.recordRuns) {
        _runs = std::make_unique<RunRecorder>(*_engine, *_settings, _config.runHeader);
        _engine->SetTickInputObserver([this](const InputState& input) { _runs->Tick(input); });
    }
    _engine->SetBeforeSceneLoad([this, restored = false](int buildIndex) mutable {
        if (buildIndex == kLevelSceneIndex) ++_levelLoads;
        if (_config.replayStart && buildIndex == kLevelSceneIndex && !restored) {
            restored = true;
            StartReplayedLevel();
        }
        if (_runs) _runs->SceneLoading(buildIndex);
    });
    _engine->SetAfterTick([this] {
        if (_runs && _runs->AfterTick()) RunEnded();
        if (_watched && !WatchedTick()) return false;
        return !_afterTick || _afterTick();
    });
    RegisterGameScenes(*_engine, *_context);
    _engine->LoadSceneNow(kStartupSceneIndex);
}

bool App::Render() {
    if (!_backendTried) {
        _backendTried = true;
        if (GlProcLoader loader = _platform.GlLoader()) {
            auto gl = std::make_unique<GlRenderBackend>(loader);
            if (gl->Ok()) {
                if (_config.adaptQuality && !_quality) {
                    const bool software = RenderQualityGovernor::IsSoftwareRenderer(gl->RendererName());
                    _quality.emplace(software ? RenderQualityGovernor::kSoftwareStart : 0);
                    if (software)
                        _platform.Log("Drawing in software (" + gl->RendererName() + "): fewer details");
                }
                _backend = std::move(gl);
                ApplyQuality();
            } else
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

void App::Draw() {
    const bool loading =
        _config.loadingFrame && !_levelDrawn && _engine->ActiveSceneIndex() == kLevelSceneIndex;
    const auto start = std::chrono::steady_clock::now();
    if (!Render() || !loading) return;
    _levelDrawn = true;
    _wasLoadingFrame = true;
    _unplayedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void App::Frame(double dt) {
    if (_restart) Restart();
    if (Failed()) return;
    _wasLoadingFrame = false;
    dt = std::max(0.0, dt - _unplayedSeconds);
    _unplayedSeconds = 0;
    if (_holdingFirstFrame) {
        // The first frame was played and waits for its glyphs; no time passes until it is shown.
        if (!FontReady()) return;
        _holdingFirstFrame = false;
        if (_config.render) Draw();
        _shownOnce = true;
        return;
    }
    if (_watched && _heldSeconds >= 0) {
        // The replay's last frame stays a moment, then the game comes back.
        _heldSeconds += dt;
        if (_heldSeconds >= kHeldSeconds) StopWatching();
    } else {
        _engine->Frame(_watched ? dt * _watchSpeed : dt);
    }
    if (_quality && _backend && _quality->FrameTook(dt)) ApplyQuality();
    // The language is known once the first frame has loaded the save. A first frame without its
    // glyphs is held back; later, text whose glyphs are still on their way draws nothing a moment.
    if (!FontReady() && !_shownOnce) {
        _holdingFirstFrame = !Failed();
        return;
    }
    if (_config.render) Draw();
    _shownOnce = true;
}

bool App::FontReady() {
    if (!_font || _font->EveryPartLoaded() || CurrentLanguage() != Language::Chinese) return true;
    for (size_t part = 1; part < _font->PartCount(); ++part) {
        if (_font->PartLoaded(part) || !_platform.AssetArrived(_font->PartPath(part))) continue;
        std::string error;
        if (!_font->LoadPart(part, &error)) {
            Fail("font atlas not loaded: " + error);
            return false;
        }
    }
    return _font->EveryPartLoaded();
}

void App::ApplyQuality() {
    auto* gl = dynamic_cast<GlRenderBackend*>(_backend.get());
    if (!gl || !_quality) return;
    const RenderQuality q = _quality->Quality();
    GlRenderSettings& s = gl->Settings();
    if (s.shadows == q.shadows && s.shadowMapSize == q.shadowMapSize && s.sceneScale == q.sceneScale &&
        s.vertexLighting == q.vertexLighting)
        return;
    s.shadows = q.shadows;
    s.shadowMapSize = q.shadowMapSize;
    s.sceneScale = q.sceneScale;
    s.vertexLighting = q.vertexLighting;
    _platform.Log("Drawing step " + std::to_string(_quality->Step()) + ": shadows " +
                  (q.shadows ? std::to_string(q.shadowMapSize) : std::string("off")) + ", scene at " +
                  std::to_string(static_cast<int>(q.sceneScale * 100 + 0.5f)) + " %" +
                  (q.vertexLighting ? ", lit per vertex" : ""));
}

void App::Shutdown() {
    // A run cut short after a save failed is reported like one that ended so.
    if (_runs && _runs->Running() && ProgressLost()) WriteBugReport();
    _runs.reset();
    // GL objects go while the context is still current.
    _backend.reset();
    _levelDrawn = false;
    _engine.reset();
}

void App::GraphicsLost() {
    // The renderer goes now, while the context is lost: the browser ignores the deletes it makes
    // on the way out, and the names it frees are never handed out again, so the renderer built
    // on the restored context deletes none of them a second time.
    _backend.reset();
    _backendTried = false;
    _levelDrawn = false;
}

AppCallbacks App::Callbacks() {
    return {[this] { Init(); }, [this](double dt) { Frame(dt); }, [this] { Shutdown(); },
            [this] { GraphicsLost(); }, [this] { return _holdingFirstFrame; }};
}

}  // namespace wx
