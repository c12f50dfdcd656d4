#include "engine/core/Engine.h"

#include "engine/audio/Mixer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace wx {

Engine::Engine(Platform& platform) : _platform(platform) {
    _scene = std::make_unique<Scene>(*this);
    _tweens = std::make_unique<TweenManager>(*_scene);
    _physics = std::make_unique<PhysicsWorld>(*_scene);
    _motion = std::make_unique<MotionInterpolation>(*_scene);
    _audio = std::make_unique<Mixer>();
    _platform.SetAudioSource(_audio.get());
    _routines = std::make_unique<RoutineScheduler>(
        [this](ComponentHandle owner) {
            Component* c = _scene->Resolve(owner);
            return c && !c->IsDestroyed();
        },
        [this](TweenHandle t) { return _tweens->IsRunning(t); });
}

Engine::~Engine() {
    // Components hear OnDisable / OnDestroy while the systems they talk to still exist, so they
    // can unsubscribe and unregister; then routines and tweens, which hold callbacks into them.
    _scene->DestroyAll();
    _routines.reset();
    _tweens.reset();
    _physics.reset();
    _motion.reset();
    _scene.reset();
    // The platform outlives the engine, so it has to let go of the mixer before the mixer is
    // freed.
    _platform.SetAudioSource(nullptr);
    _audio.reset();
}

void Engine::SetDrawsFrames(bool draws) {
    _drawsFrames = draws;
    _motion->SetTracking(draws);
}

void Engine::SetTargetFrameRate(int fps) {
    _time.targetFrameRate = fps;
    _platform.SetTargetFrameRate(fps);
}

void Engine::Frame(double dt) {
    const double unscaled = std::clamp(dt, 0.0, _time.maximumDeltaTime);
    ++_time.drawnFrames;
    if (!_tickSource) _input.PushFrame(_platform.Input());
    _tickClock += unscaled;
    const double tick = _time.tickDeltaTime;
    constexpr double kSlack = 1e-9;  // frames of exactly one tick must not lose one to rounding
    int ticks = 0;
    while (tick > 0 && _tickClock + kSlack >= tick) {
        if (ticks == _time.maxTicksPerFrame) {
            _tickClock = std::fmod(_tickClock, tick);  // what a slow frame owes beyond the cap is let go
            break;
        }
        _tickClock -= tick;
        ++ticks;
        if (!Tick()) {
            _tickClock = 0;
            break;
        }
    }
    // How far the display's clock is past the last step, in steps: the scaled time since it plus
    // the part of a tick the display has run past the last tick. Drawn that far past the step
    // before it, so one step behind the clock and moving with it.
    if (_time.fixedDeltaTime > 0)
        _motion->SetFraction(static_cast<float>((_accumulator + std::max(_tickClock, 0.0) * _time.timeScale) /
                                                _time.fixedDeltaTime));
    // Without threads the sounds are made here, a few a frame, so none waits for its first play.
    constexpr double kWarmBudget = 0.004;
    _audio->WarmSome(kWarmBudget);
}

bool Engine::Tick() {
    const double unscaled = _time.tickDeltaTime;
    const double scaled = unscaled * _time.timeScale;
    ++_time.frameCount;
    _time.unscaledDeltaTime = unscaled;
    _time.unscaledTime += unscaled;
    _time.deltaTime = scaled;
    _time.time += scaled;
    _routines->SetFrame(_time.frameCount);
    if (_tickSource) {
        _tickSource(_sourcedInput);
        _tickInput = &_sourcedInput;
    } else {
        _tickInput = &_input.NextTick();
    }
    if (_tickObserver) _tickObserver(*_tickInput);

    _scene->RunStarts();

    _accumulator += scaled;
    constexpr double kSlack = 1e-9;  // 1/45 s ticks must not lose a step to rounding
    while (_accumulator + kSlack >= _time.fixedDeltaTime && _time.fixedDeltaTime > 0) {
        _accumulator -= _time.fixedDeltaTime;
        _time.inFixedStep = true;
        _time.deltaTime = _time.fixedDeltaTime;
        _time.fixedTime += _time.fixedDeltaTime;
        // Poses between steps are only for drawing.
        if (_drawsFrames) _motion->BeforeStep();
        _scene->RunFixedUpdate();
        _physics->Step(static_cast<float>(_time.fixedDeltaTime));
        if (_drawsFrames) _motion->AfterStep();
        _time.inFixedStep = false;
    }
    _time.deltaTime = scaled;

    _scene->RunUpdate();
    _routines->Tick(scaled, unscaled);
    _tweens->Tick(scaled, unscaled);
    _scene->RunLateUpdate();
    _routines->TickEndOfFrame();
    _scene->FlushDestroyed();

    if (!_pendingLoads.empty()) {
        auto loads = std::move(_pendingLoads);
        _pendingLoads.clear();
        // Only the last request of a tick wins; the others still report done.
        PerformLoad(*loads.back());
        for (auto& l : loads) {
            l->isDone = true;
            if (l->completed) l->completed();
        }
    }
    return !_afterTick || _afterTick();
}

void Engine::SetClock(const Clock& clock) {
    _time.time = clock.time;
    _time.unscaledTime = clock.unscaledTime;
    _time.fixedTime = clock.fixedTime;
    _time.frameCount = clock.frameCount;
    _accumulator = clock.accumulator;
    _routines->SetFrame(_time.frameCount);
}

void Engine::RegisterScene(int buildIndex, std::function<void(Scene&)> builder) {
    _scenes[buildIndex] = std::move(builder);
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(int buildIndex) {
    auto load = std::make_shared<SceneLoad>();
    load->buildIndex = buildIndex;
    _pendingLoads.push_back(load);
    return load;
}

void Engine::LoadSceneNow(int buildIndex) {
    SceneLoad load;
    load.buildIndex = buildIndex;
    PerformLoad(load);
    load.isDone = true;
}

void Engine::PerformLoad(SceneLoad& load) {
    auto it = _scenes.find(load.buildIndex);
    if (it == _scenes.end()) {
        _platform.Log("Scene " + std::to_string(load.buildIndex) + " is not registered");
        return;
    }
    if (_beforeLoad) _beforeLoad(load.buildIndex);
    _scene->UnloadNonPersistent();
    _tweens->KillOrphans();
    _activeScene = load.buildIndex;
    it->second(*_scene);
}

}  // namespace wx
