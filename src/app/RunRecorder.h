#pragma once
// Every level run's input, from the level's load to its win or fail screen, with how the level
// started, so the run can be played again anywhere (a replay) without the session before it.

#include "app/Replay.h"

#include <string>

namespace wx {

class Engine;
class Scene;
struct GameSettings;

/// The hash a level run's replay names its settings by: the record after remote configuration,
/// without what the upgrades write into it from the save (the starting chain, the income
/// multiplier), which the replay's save copy brings with it.
std::string RunSettingsHash(const GameSettings& settings);

class RunRecorder {
public:
    /// `header`: the version, seed, files and options every run of this app is played with.
    /// `settings`: the run's record, hashed as each level loads (after remote configuration).
    RunRecorder(Engine& engine, const GameSettings& settings, Replay header);

    /// Before a scene is built: the level scene starts a run (the run before it, if any, is dropped
    /// unended: it was left for another).
    void SceneLoading(int buildIndex);
    void Tick(const InputState& input);
    void Press(const std::string& name);
    /// After each tick; true once when the run's level has ended (its win or fail screen is up):
    /// Run() is then the whole run.
    bool AfterTick();
    /// The run so far (or the last one ended); its stateHash is the state now after Finish.
    const Replay& Run() const { return _run; }
    bool Running() const { return _running; }
    /// Notes the run's end now: ticks, state, outcome and score (a run that stops for an error).
    void Finish();
    /// Ticks since the run's level loaded (0 before any run).
    int64_t RunTick() const;

private:
    Engine& _engine;
    const GameSettings& _settings;
    Replay _header;
    Replay _run;
    bool _running = false;
    uint64_t _firstTick = 0;  // the engine's tick count as the level loaded
    int _savesBefore = 0;     // saves tried before the level loaded
};

/// The active flags of the objects that outlive a scene load ('0' or '1' each, roots in order and
/// each object before its children): what the screens kept from earlier levels show.
std::string PersistentActiveFlags(const Scene& scene);
/// Sets them back; false when the scene's persistent objects are not the ones they were read from.
bool SetPersistentActiveFlags(Scene& scene, const std::string& flags);

}  // namespace wx
