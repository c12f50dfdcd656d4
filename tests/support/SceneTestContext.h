#pragma once
// A headless scene built on the real engine: Step() runs one frame, Simulate() runs game seconds.
// Its ticks of play are as long as its frames, so each Step() is one tick: the components under
// test see updates of the frame time they ask for (the tick loop has tests of its own).

#include "engine/core/Engine.h"
#include "support/EventLog.h"
#include "support/TestPlatform.h"

#include <cmath>
#include <memory>

namespace wx::test {

class SceneTestContext {
public:
    explicit SceneTestContext(double frameTime = 1.0 / 45.0)
        : frameTime(frameTime), platform(dataDir.Str()), engine(platform) {
        engine.GetTime().tickDeltaTime = frameTime;
    }

    Scene& GetScene() { return engine.GetScene(); }
    /// One frame of frameTime seconds (unscaled).
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(frameTime);
    }
    /// Frames until `seconds` of unscaled time have passed (rounded to whole frames).
    void Simulate(double seconds) { Step(static_cast<int>(std::lround(seconds / frameTime))); }

    double frameTime;
    TempDir dataDir;
    TestPlatform platform;
    EventLog log;  // before the engine: components may still log while the engine tears down
    Engine engine;
};

}  // namespace wx::test
