/*
 * Checks how play ticks of fixed length are fitted to display frames of other lengths. A listening
 * component counts its updates and adds up their time and the touches it sees, and the tests
 * compare these sums with what the simulated time and input should give. Input comes either from
 * the test platform, frame by frame, or from a source the host sets, which is asked tick by tick.
 */
#include "engine/core/Engine.h"
#include "engine/core/TickInput.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace wx {
namespace {

using test::SceneTestContext;

// Counts the updates it hears and the touch edges it sees, as a game component would.
class Listener : public Component {
public:
    int updates = 0, began = 0, ended = 0;
    float movedX = 0;
    double updateTime = 0;

protected:
    void OnUpdate() override {
        ++updates;
        updateTime += GetEngine().GetTime().deltaTime;
        // Adding a comparison counts 1 for a match, so an edge shown to two ticks would be counted
        // twice.
        for (const Touch& t : GetEngine().Input().touches) {
            began += t.phase == Touch::Phase::Began;
            ended += t.phase == Touch::Phase::Ended;
            movedX += t.deltaX;
        }
    }
};

Touch Finger(Touch::Phase phase, float x, float dx = 0) {
    Touch t;
    t.phase = phase;
    t.x = x;
    t.deltaX = dx;
    return t;
}

TEST(Ticks, PlayTicks45TimesASecondAtEveryDisplayRateAndASlowFrameIsCapped) {
    for (const double fps : {10.0, 30.0, 45.0, 60.0, 90.0, 120.0, 144.0}) {
        SCOPED_TRACE(fps);
        SceneTestContext ctx(1.0 / fps);
        // Takes the tick length from a fresh Time, so that it no longer depends on the frame
        // length given to the context.
        ctx.engine.GetTime().tickDeltaTime = Time{}.tickDeltaTime;
        auto& l = ctx.GetScene().Create("l").AddComponent<Listener>();
        ctx.Simulate(4.0);
        // Four seconds at 45 ticks are 180, with one tick either way for where the last frame
        // ends.
        EXPECT_NEAR(l.updates, 180, 1);
        EXPECT_NEAR(l.updateTime, l.updates / 45.0, 1e-9) << "each update is one tick long";
        EXPECT_NEAR(ctx.engine.GetTime().fixedTime, 4.0, 0.03);
    }
    // A frame of a quarter second owes 11 ticks and runs 5: the game slows instead of piling up.
    SceneTestContext ctx(0.25);
    ctx.engine.GetTime().tickDeltaTime = Time{}.tickDeltaTime;
    auto& l = ctx.GetScene().Create("l").AddComponent<Listener>();
    ctx.Step(4);
    EXPECT_EQ(l.updates, 20);
}

TEST(Ticks, EveryTouchEdgeAndBitOfMovementReachesExactlyOneTick) {
    struct Case {
        const char* name;
        double fps;
    };
    // At 120 fps a tick spans about 2.7 frames, so a whole tap may fall between two ticks and must
    // not be lost. At 15 fps a frame holds 3 ticks, and its edges and movement must not be
    // repeated in each.
    for (const Case c : {Case{"frames between ticks", 120.0}, Case{"ticks between frames", 15.0}}) {
        SCOPED_TRACE(c.name);
        SceneTestContext ctx(1.0 / c.fps);
        ctx.engine.GetTime().tickDeltaTime = Time{}.tickDeltaTime;
        auto& l = ctx.GetScene().Create("l").AddComponent<Listener>();
        InputState& in = ctx.platform.MutableInput();
        // Three quick taps, each down for a single frame, and a drag of 10 pixels a frame.
        for (int tap = 0; tap < 3; ++tap) {
            in.touches = {Finger(Touch::Phase::Began, 10)};
            ctx.Step();
            in.touches = {Finger(Touch::Phase::Ended, 10)};
            ctx.Step();
            in.touches.clear();
            ctx.Step();
        }
        in.touches = {Finger(Touch::Phase::Began, 0)};
        ctx.Step();
        for (int f = 1; f <= 12; ++f) {
            in.touches = {Finger(Touch::Phase::Moved, 10.0f * f, 10)};
            ctx.Step();
        }
        in.touches = {Finger(Touch::Phase::Ended, 120)};
        ctx.Step();
        in.touches.clear();
        // Empty frames give ticks still to come the chance to deliver what was held back. The
        // three taps and the drag make 4 of each edge, and 12 moves of 10 make 120.
        ctx.Step(10);
        EXPECT_EQ(l.began, 4);
        EXPECT_EQ(l.ended, 4);
        EXPECT_FLOAT_EQ(l.movedX, 120.0f);
    }
}

TEST(Ticks, AHostSourceMakesEachTicksInputAndMayStopTheTicks) {
    SceneTestContext ctx(1.0 / 10.0);  // 4.5 ticks a frame
    ctx.engine.GetTime().tickDeltaTime = Time{}.tickDeltaTime;
    auto& l = ctx.GetScene().Create("l").AddComponent<Listener>();
    int sourced = 0;
    ctx.engine.SetTickInputSource([&](InputState& in) {
        ++sourced;
        in.touches = {Finger(Touch::Phase::Moved, 0, 1)};
    });
    // Two frames owe 4.5 ticks each; the half left by the first is carried into the second, giving
    // 9.
    ctx.Step(2);
    EXPECT_EQ(l.updates, 9);
    ctx.engine.SetAfterTick([] { return false; });  // the host stops after each tick
    ctx.Step(3);
    EXPECT_EQ(l.updates, 9 + 3) << "a frame that stopped ran no further tick";
    EXPECT_EQ(sourced, l.updates);
    EXPECT_FLOAT_EQ(l.movedX, static_cast<float>(l.updates));
}

}  // namespace
}  // namespace wx
