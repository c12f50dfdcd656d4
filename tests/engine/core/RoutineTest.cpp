/*
 * Starts coroutines on components in a small test scene and checks, frame by frame, when they
 * resume. A routine leaves a mark between its waits, a log entry or a raised counter, so the
 * asserts can tell how far it got after a known number of steps. Those marks include the part that
 * runs inside StartRoutine, before any step. Two tests also ask the engine's routine list whether
 * stopped routines are gone from it.
 */
#include "engine/core/Engine.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

namespace wx {
namespace {

using test::SceneTestContext;

class Waiter : public Component {
public:
    std::vector<std::string> log;
    Routine WaitRoutine(double seconds) {
        log.push_back("begin");
        co_await WaitForSeconds{seconds};
        log.push_back("after " + std::to_string(GetEngine().GetTime().frameCount));
    }
    Routine Child() {
        log.push_back("child begin");
        co_await NextFrame{};
        log.push_back("child end");
    }
    Routine Parent() {
        co_await Child();
        log.push_back("parent resumed");
        co_await EndOfFrame{};
        log.push_back("end of frame");
    }
    // The counter belongs to the caller and is written at every resumption, so it has to outlive
    // the routine.
    Routine Endless(int* ticks) {
        for (;;) {
            ++*ticks;
            co_await NextFrame{};
        }
    }
};

TEST(Routines, WaitInScaledSeconds) {
    SceneTestContext ctx;  // 45 fps
    auto& w = ctx.GetScene().Create("w").AddComponent<Waiter>();
    w.StartRoutine(w.WaitRoutine(1.0));
    ASSERT_EQ(w.log.size(), 1u) << "runs at once up to its first wait";
    // One second is 45 frames of 1/45 s: after 44 the wait is still open, and the 45th ends it.
    ctx.Step(44);
    EXPECT_EQ(w.log.size(), 1u);
    ctx.Step();
    ASSERT_EQ(w.log.size(), 2u);
    EXPECT_EQ(w.log[1], "after 45");
}

TEST(Routines, StandStillAtTimeScaleZero) {
    SceneTestContext ctx;
    auto& w = ctx.GetScene().Create("w").AddComponent<Waiter>();
    w.StartRoutine(w.WaitRoutine(0.5));
    ctx.engine.SetTimeScale(0);
    ctx.Simulate(5);
    EXPECT_EQ(w.log.size(), 1u);
    ctx.engine.SetTimeScale(1);
    ctx.Simulate(0.5);
    EXPECT_EQ(w.log.size(), 2u);
}

TEST(Routines, DieWithTheirComponentAndOnDeactivation) {
    SceneTestContext ctx;
    int ticks = 0;
    SceneObject& o = ctx.GetScene().Create("o");
    auto& w = o.AddComponent<Waiter>();
    w.StartRoutine(w.Endless(&ticks));
    // One tick comes from the start and three from the steps, which makes 4.
    ctx.Step(3);
    EXPECT_EQ(ticks, 4);
    o.SetActive(false);
    ctx.Step(3);
    EXPECT_EQ(ticks, 4) << "deactivation stops routines";
    o.SetActive(true);
    // Switching the object on does not revive the old routine: 4 + 1 at the new start + 2 steps is
    // 7, where two live routines would give 9.
    EXPECT_FALSE(w.StartRoutine(w.Endless(&ticks)) == RoutineHandle{});
    ctx.Step(2);
    EXPECT_EQ(ticks, 7);
    ctx.GetScene().Destroy(o);
    ctx.Step(3);
    EXPECT_EQ(ticks, 7) << "a component marked for destruction runs no more routines";
    EXPECT_EQ(ctx.engine.Routines().Count(), 0u);
}

TEST(Routines, ChildRoutineAndEndOfFrame) {
    SceneTestContext ctx;
    auto& w = ctx.GetScene().Create("w").AddComponent<Waiter>();
    w.StartRoutine(w.Parent());
    EXPECT_EQ(w.log, (std::vector<std::string>{"child begin"}));
    ctx.Step();
    EXPECT_EQ(w.log,
              (std::vector<std::string>{"child begin", "child end", "parent resumed", "end of frame"}));
}

TEST(Routines, StopFromInsideAndStopByHandle) {
    SceneTestContext ctx;
    struct SelfStopper : Component {
        int ticks = 0;
        Routine Loop() {
            for (;;) {
                // The stop returns into the loop body, which still runs on to its co_await; the
                // routine is not resumed from there.
                if (++ticks == 3) StopAllRoutines();
                co_await NextFrame{};
            }
        }
    };
    auto& s = ctx.GetScene().Create("s").AddComponent<SelfStopper>();
    s.StartRoutine(s.Loop());
    ctx.Step(5);
    EXPECT_EQ(s.ticks, 3);

    int ticks = 0;
    auto& w = ctx.GetScene().Create("w").AddComponent<Waiter>();
    RoutineHandle h = w.StartRoutine(w.Endless(&ticks));
    ctx.Step();
    w.StopRoutine(h);
    ctx.Step(3);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(ctx.engine.Routines().IsRunning(h));
}

}  // namespace
}  // namespace wx
