/*
 * Records one level run at a time as a replay that can start without the session before it.
 * SceneLoading copies the header and takes a snapshot of the save, random source, clocks, ads and
 * persistent objects. Tick and Press then add input, numbered from that load, until AfterTick sees
 * an outcome and calls Finish, which adds the end state. Both input calls do nothing unless a run
 * is on. The persistent flags are read and set back through one shared walk, so their order
 * matches.
 */
#include "app/RunRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StateHash.h"
#include "engine/core/Transform.h"
#include "game/ads/AdvertisementManager.h"
#include "game/content/GameScenes.h"
#include "game/persistence/GameSettingsFile.h"
#include "game/session/SessionManager.h"
#include "game/startup/LevelLoader.h"
#include "platform/CalendarDay.h"
#include "services/AdService.h"

#include <algorithm>
#include <functional>
#include "game/startup/PersistentManagerRoot.h"

namespace wx {

namespace {

template <typename Visit>
void EachPersistent(const Scene& scene, Visit&& visit) {
    // A std::function, because the lambda has to call itself by name for the children.
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        visit(o);
        for (const Transform* child : o.GetTransform().Children()) walk(child->Owner());
    };
    for (SceneObject* root : scene.Roots())
        if (root->IsPersistent()) walk(*root);
}

}  // namespace

std::string PersistentActiveFlags(const Scene& scene) {
    std::string flags;
    // Inactive objects are visited too: an active root with an inactive child, then a second
    // active root, gives "101".
    EachPersistent(scene, [&](const SceneObject& o) { flags += o.ActiveSelf() ? '1' : '0'; });
    return flags;
}

bool SetPersistentActiveFlags(Scene& scene, const std::string& flags) {
    // Compares counts before changing anything, so a mismatch leaves the scene as it was.
    if (PersistentActiveFlags(scene).size() != flags.size()) return false;
    size_t i = 0;
    EachPersistent(scene, [&](SceneObject& o) {
        const bool active = flags[i++] == '1';
        if (o.ActiveSelf() != active) o.SetActive(active);
    });
    return true;
}

std::string RunSettingsHash(const GameSettings& settings) {
    // Works on a copy, so the live settings keep their upgrades. Runs with starting chains of 3
    // and 7 hash alike if the rest is equal.
    GameSettings tuning = settings;
    tuning.firstStackCount = 0;
    tuning.scoreMultiplier = 0;
    return ContentHash(GameSettingsFile::ToJson(tuning));
}

RunRecorder::RunRecorder(Engine& engine, const GameSettings& settings, Replay header)
    : _engine(engine), _settings(settings), _header(std::move(header)) {}

void RunRecorder::SceneLoading(int buildIndex) {
    // Any scene load stops the recording, even one that starts no new run.
    _running = false;
    if (buildIndex != kLevelSceneIndex) return;
    Scene& scene = _engine.GetScene();
    auto* root = scene.FindObjectOfType<PersistentManagerRoot>();
    if (!root) return;
    // Replaces the whole previous run, its input included, with the bare header.
    _run = _header;
    _run.surfaceWidth = _engine.GetPlatform().Width();
    _run.surfaceHeight = _engine.GetPlatform().Height();
    _run.settingsHash = RunSettingsHash(_settings);
    // The day the level loaded on, clock or --date: a replay plays on it wherever it is played.
    if (const std::optional<int> today = _engine.GetPlatform().Today()) _run.date = DateText(*today);
    Replay::RunStart start;
    start.save = root->SaveSystem().Data().ToJson();
    const Platform::RandomState random = _engine.GetPlatform().RandomNow();
    start.randomSeed = random.seed;
    start.randomDraws = random.draws;
    const Engine::Clock clock = _engine.GetClock();
    start.time = clock.time;
    start.unscaledTime = clock.unscaledTime;
    start.fixedTime = clock.fixedTime;
    start.accumulator = clock.accumulator;
    start.frameCount = clock.frameCount;
    // Without an ad manager or its service, the fields keep RunStart's defaults.
    if (const auto* ads = scene.FindObjectOfType<AdvertisementManager>()) {
        start.adsInitialized = ads->IsInitialized();
        start.lastInterstitialTime = ads->lastInterstitialTime;
        if (ads->adService) {
            const AdService::State network = ads->adService->GetState();
            start.adsReady = network.ready;
            start.adsInitRemaining = network.initRemaining;
            start.bannerShown = network.bannerShown;
        }
    }
    // This root hides the outer one inside the loop only; the lines after it use the manager root
    // again.
    for (const SceneObject* root : scene.Roots())
        if (root->IsPersistent()) start.persistentRoots.push_back(root->name);
    start.persistentActive = PersistentActiveFlags(scene);
    _run.levelNumber = root->SaveSystem().Data().levelNumber;
    _run.uniqueLevel = root->SaveSystem().Data().lastPlayedUniqueLevel;
    _run.bonusRound = root->LevelLoader().PlayingBonusRound();
    _run.start = std::move(start);
    _firstTick = clock.frameCount;
    _savesBefore = root->SaveSystem().SaveAttempts();
    _running = true;
}

int64_t RunRecorder::RunTick() const {
    // With a load at frame 500, frame 503 is tick 3.
    return static_cast<int64_t>(_engine.GetTime().frameCount - _firstTick);
}

void RunRecorder::Tick(const InputState& input) {
    if (!_running) return;
    // The surface of the run is the one its first input was given on (a browser may still settle
    // its buffer size while the level waits for the first touch).
    if (_run.changes.empty()) {
        _run.surfaceWidth = _engine.GetPlatform().Width();
        _run.surfaceHeight = _engine.GetPlatform().Height();
    }
    _run.Record(RunTick(), input);
}

void RunRecorder::Press(const std::string& name) {
    if (_running) _run.RecordPress(RunTick(), name);
}

void RunRecorder::Finish() {
    _running = false;
    Scene& scene = _engine.GetScene();
    _run.ticks = RunTick();
    _run.stateHash = StateHashHex(StateHash(scene));
    if (auto* root = scene.FindObjectOfType<PersistentManagerRoot>(); root && _run.start) {
        // Turns the session's count of saves into the run's. With 12 saves before the run, a
        // failure at 15 gives 3, one at 9 gives 0, and a negative value stays -1.
        const int failed = root->SaveSystem().FailedAttempt();
        _run.start->saveFailsAt = failed < 0 ? -1 : std::max(0, failed - _savesBefore);
    }
    const auto* session = scene.FindObjectOfType<SessionManager>();
    _run.score = session ? session->LevelScore() : 0;
    // A missing session reads as "running", the same as an undecided one.
    _run.outcome = !session                                                      ? "running"
                   : session->GetOutcome() == SessionManager::Outcome::Completed ? "completed"
                   : session->GetOutcome() == SessionManager::Outcome::Lost      ? "lost"
                                                                                 : "running";
}

bool RunRecorder::AfterTick() {
    if (!_running) return false;
    const auto* session = _engine.GetScene().FindObjectOfType<SessionManager>();
    if (!session || session->GetOutcome() == SessionManager::Outcome::Running) return false;
    Finish();
    // A recording that hit the byte cap lacks later input, so its end is not reported, though
    // Finish has already closed the run.
    return !_run.Full();
}

}  // namespace wx
