#pragma once
// The engine of one run of the app: the scene, the clocks, the ticks of play and their phases, routines,
// tweens, physics and the list of scenes that can be loaded by build index.

#include "engine/core/MotionInterpolation.h"
#include "engine/core/Scene.h"
#include "engine/core/TickInput.h"
#include "engine/core/Time.h"
#include "engine/routines/RoutineScheduler.h"
#include "platform/Platform.h"

#include <functional>
#include <map>
#include <memory>

namespace wx {

class Mixer;
class TweenManager;
class PhysicsWorld;

/// Progress of a scene load started with LoadSceneAsync.
struct SceneLoad {
    int buildIndex = -1;
    bool isDone = false;
    std::function<void()> completed;  ///< called on the main thread once the scene is in place
};

class Engine {
public:
    /// The platform must outlive the engine.
    explicit Engine(Platform& platform);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Platform& GetPlatform() const { return _platform; }
    Scene& GetScene() { return *_scene; }
    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    RoutineScheduler& Routines() { return *_routines; }
    TweenManager& Tweens() { return *_tweens; }
    PhysicsWorld& Physics() { return *_physics; }
    /// Poses for drawing between fixed steps (see MotionInterpolation).
    MotionInterpolation& Motion() { return *_motion; }
    /// The sound bank, voices and music; connected to the platform's sound output.
    Mixer& Audio() { return *_audio; }

    /// A drawn frame of dt unscaled seconds: runs the ticks of play the clock owes (at most
    /// Time::maxTicksPerFrame), each through every phase of the loop, and sets the fraction of a
    /// tick the clock has run past the last one for drawing.
    void Frame(double dt);
    /// The input of the current tick (TickInput): what components read, never the platform's.
    const InputState& Input() const { return *_tickInput; }
    /// Makes each tick's input with this function instead of from the platform's frames (a
    /// scripted finger, a bot); it gets the previous tick's input to change.
    void SetTickInputSource(std::function<void(InputState&)> source) { _tickSource = std::move(source); }
    /// Sees the input of every tick once it is made (from the platform's frames or the source).
    void SetTickInputObserver(std::function<void(const InputState&)> observer) {
        _tickObserver = std::move(observer);
    }
    /// Called with the build index before a scene is built, whether loaded now or at a tick's end.
    void SetBeforeSceneLoad(std::function<void(int)> before) { _beforeLoad = std::move(before); }
    /// The clocks of play as they stand between ticks: what a replay puts back to start a level
    /// where the run it recorded started it.
    struct Clock {
        double time = 0, unscaledTime = 0, fixedTime = 0, accumulator = 0;
        uint64_t frameCount = 0;
    };
    Clock GetClock() const {
        return {_time.time, _time.unscaledTime, _time.fixedTime, _accumulator, _time.frameCount};
    }
    void SetClock(const Clock& clock);
    /// Called after every tick; returning false runs no more ticks in this frame (the host stops).
    void SetAfterTick(std::function<bool()> afterTick) { _afterTick = std::move(afterTick); }
    void SetTimeScale(double scale) { _time.timeScale = scale < 0 ? 0 : scale; }
    void SetTargetFrameRate(int fps);
    /// Whether any frame of this run reaches a screen or a picture (true unless the host says
    /// otherwise). A run that draws nothing skips work that only shows: particles, fades, the
    /// poses kept for drawing between fixed steps.
    bool DrawsFrames() const { return _drawsFrames; }
    void SetDrawsFrames(bool draws);

    /// Registers the builder of the scene with this build index.
    void RegisterScene(int buildIndex, std::function<void(Scene&)> builder);
    /// Replaces every non-persistent object with the scene's content at the end of this frame.
    std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
    /// Loads at once (start-up and tests).
    void LoadSceneNow(int buildIndex);
    int ActiveSceneIndex() const { return _activeScene; }

private:
    bool Tick();
    void PerformLoad(SceneLoad& load);

    Platform& _platform;
    Time _time;
    double _accumulator = 0;  // scaled time not yet stepped by physics
    double _tickClock = 0;    // unscaled time not yet ticked
    TickInput _input;
    InputState _sourcedInput;
    const InputState* _tickInput = &_sourcedInput;
    std::function<void(InputState&)> _tickSource;
    std::function<bool()> _afterTick;
    std::function<void(const InputState&)> _tickObserver;
    std::function<void(int)> _beforeLoad;
    std::unique_ptr<Scene> _scene;
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<PhysicsWorld> _physics;
    std::unique_ptr<MotionInterpolation> _motion;
    std::unique_ptr<Mixer> _audio;
    std::map<int, std::function<void(Scene&)>> _scenes;
    std::vector<std::shared_ptr<SceneLoad>> _pendingLoads;
    int _activeScene = -1;
    bool _drawsFrames = true;
};

}  // namespace wx
