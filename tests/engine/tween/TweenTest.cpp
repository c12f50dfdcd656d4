/*
 * Runs tweens and sequences through simulated frames of fixed length and compares values, callback
 * order and running state with figures worked out by hand. Each test has its own SceneTestContext,
 * whose engine owns the tween manager and whose log collects callback names in the order they
 * fire. Values live in a FloatBox or in a scene object's transform, and TweenRef and SequenceRef
 * steer a tween after it is made. Nothing moves until Step or Simulate is called, so set-up done
 * before that takes effect from the first frame.
 */
#include "engine/tween/TweenManager.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace wx {
namespace {

using test::SceneTestContext;

// Quarter-second frames keep the sampled times exact in binary.
constexpr double kQuarter = 0.25;

// A number with the getter and setter a tween needs. Both closures capture this, so the box must
// stay where it is while a tween uses it.
struct FloatBox {
    float v = 0;
    std::function<float()> Get() {
        return [this] { return v; };
    }
    std::function<void(const float&)> Set() {
        return [this](const float& x) { v = x; };
    }
};

TEST(TweenEase, KnownValues) {
    struct Case {
        Ease ease;
        float atHalf;
    };
    // Halfway values follow from the curves: OutQuad is 1 - 0.5^2 = 0.75, OutQuart 1 - 0.5^4 =
    // 0.9375, and InSine 1 - cos(45 degrees).
    const Case cases[] = {
        {Ease::Linear, 0.5f},      {Ease::OutQuad, 0.75f},
        {Ease::InQuad, 0.25f},     {Ease::InOutQuad, 0.5f},
        {Ease::InCubic, 0.125f},   {Ease::OutCubic, 0.875f},
        {Ease::OutQuart, 0.9375f}, {Ease::InSine, 1.0f - std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f},   {Ease::OutBounce, 0.765625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_FLOAT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-6f);
        EXPECT_FLOAT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
    }
    // Goes through the whole enum, so an ease added before Count without handling of both ends
    // fails here even if the table above leaves it out.
    for (int e = 0; e < static_cast<int>(Ease::Count); ++e) {
        SCOPED_TRACE(e);
        EXPECT_FLOAT_EQ(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f);
    }
}

TEST(Tween, DefaultEaseIsOutQuadAndCallbacksRunInOrder) {
    SceneTestContext ctx(kQuarter);
    FloatBox box;
    ctx.engine.Tweens()
        .To<float>(box.Get(), box.Set(), 10.0f, 1.0)
        .OnStart([&] { ctx.log.Add("start"); })
        .OnComplete([&] { ctx.log.Add("complete"); })
        .OnKill([&] { ctx.log.Add("kill"); });
    ctx.Simulate(0.5);
    // With no ease set the curve is OutQuad: halfway gives 0.75 of 10. A linear default would give
    // 5.
    EXPECT_FLOAT_EQ(box.v, 7.5f);
    ctx.Simulate(0.5);
    EXPECT_FLOAT_EQ(box.v, 10.0f);
    EXPECT_EQ(ctx.log.Joined(), "start, complete, kill");
    // A finished tween leaves the manager by itself, with no call to Kill.
    EXPECT_EQ(ctx.engine.Tweens().RunningCount(), 0u);
}

TEST(Tween, DelayReadsTheStartWhenItIsOver) {
    SceneTestContext ctx(kQuarter);
    FloatBox box;
    TweenRef t =
        ctx.engine.Tweens().To<float>(box.Get(), box.Set(), 10.0f, 1.0).SetEase(Ease::Linear).SetDelay(0.5);
    t.OnStart([&] { ctx.log.Add("start"); });
    ctx.Step();
    box.v = 4.0f;  // changed during the delay: the tween starts from here
    ctx.Step();
    // The second frame uses up the delay exactly, so the tween has started but has run for no time
    // yet.
    EXPECT_FLOAT_EQ(box.v, 4.0f);
    EXPECT_EQ(t.Elapsed(), 0.0);
    ctx.Simulate(0.5);
    // Half of the way from 4 to 10. A start value read when the tween was made would give 5.
    EXPECT_FLOAT_EQ(box.v, 7.0f);
    EXPECT_EQ(ctx.log.Count("start"), 1u);
    ctx.Simulate(0.5);
    EXPECT_FLOAT_EQ(box.v, 10.0f);
    EXPECT_FALSE(t.IsRunning());
}

TEST(Tween, LoopsRestartAndYoyo) {
    struct Case {
        LoopType type;
        // The x position after 0.5, 1.25 and 2 seconds. At 1.25 the second loop is a quarter
        // through: Restart is at 2.5 again, while Yoyo is on its way back at 10 - 2.5 = 7.5.
        float at05, at125, at2;
    };
    for (const Case& c :
         {Case{LoopType::Restart, 5.0f, 2.5f, 10.0f}, Case{LoopType::Yoyo, 5.0f, 7.5f, 0.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SceneTestContext ctx(kQuarter);
        SceneObject& o = ctx.GetScene().Create("o");
        int steps = 0, completes = 0;
        TweenRef t = ctx.engine.Tweens()
                         .Move(o, glm::vec3(10, 0, 0), 1.0)
                         .SetEase(Ease::Linear)
                         .SetLoops(2, c.type)
                         .OnStepComplete([&] { ++steps; })
                         .OnComplete([&] { ++completes; });
        ctx.Simulate(0.5);
        EXPECT_FLOAT_EQ(o.GetTransform().Position().x, c.at05);
        ctx.Simulate(0.75);
        EXPECT_FLOAT_EQ(o.GetTransform().Position().x, c.at125);
        EXPECT_EQ(steps, 1);
        ctx.Simulate(0.75);
        EXPECT_FLOAT_EQ(o.GetTransform().Position().x, c.at2);
        EXPECT_EQ(steps, 1) << "the last loop is not a step";
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsRunning());
    }
}

TEST(Tween, EndlessLoopsRunUntilCompletedAtTheLoopEnd) {
    SceneTestContext ctx(kQuarter);
    FloatBox box;
    int steps = 0;
    bool completed = false;
    TweenRef t = ctx.engine.Tweens()
                     .To<float>(box.Get(), box.Set(), 10.0f, 1.0)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1)
                     .OnStepComplete([&] { ++steps; })
                     .OnComplete([&] { completed = true; });
    // Ten whole loops and a quarter of the eleventh, hence ten steps and a value of 2.5.
    ctx.Simulate(10.25);
    EXPECT_TRUE(t.IsRunning());
    EXPECT_EQ(steps, 10);
    EXPECT_FLOAT_EQ(box.v, 2.5f);
    // With false the time counts within the current loop only, not the 10.25 seconds since the
    // start.
    EXPECT_EQ(t.Elapsed(false), 0.25);
    EXPECT_TRUE(std::isinf(t.Duration(true)));
    // An endless tween has no last loop to jump to, so completing it finishes the current loop:
    // the value goes to 10 and OnComplete fires.
    t.Complete();
    EXPECT_FLOAT_EQ(box.v, 10.0f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(t.IsRunning());
}

// Loops far shorter than a frame: the frame jumps to the loop it ends in instead of stepping
// through every one, and a yoyo still goes the right way.
TEST(Tween, ManyLoopsInOneFrameCostOneStep) {
    struct Case {
        LoopType type;
        float atFrame2;
    };
    // A power of two, so the delay and the loop counts below come out exact in binary.
    const double loop = std::ldexp(1.0, -20);  // 262,144 loops in a quarter-second frame
    for (const Case& c : {Case{LoopType::Restart, 2.5f}, Case{LoopType::Yoyo, 7.5f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SceneTestContext ctx(kQuarter);
        FloatBox box;
        int steps = 0;
        // Frame 1 ends 1.25 loops in, frame 2 262,145.25 loops in.
        ctx.engine.Tweens()
            .To<float>(box.Get(), box.Set(), 10.0f, loop)
            .SetEase(Ease::Linear)
            .SetDelay(kQuarter - 1.25 * loop)
            .SetLoops(kEndlessLoops, c.type)
            .OnStepComplete([&] { ++steps; });
        // After frame 2 the tween is a quarter into loop 262,145, counted from zero. That number
        // is odd, so a yoyo is going back: 10 - 2.5 = 7.5.
        ctx.Step(2);
        EXPECT_FLOAT_EQ(box.v, c.atFrame2);
        // Loops that are jumped over raise no step callbacks; code that counts steps cannot rely
        // on one call for each loop here.
        EXPECT_LT(steps, 100);
    }
    SceneTestContext ctx(kQuarter);
    SceneObject& o = ctx.GetScene().Create("crusher");
    // A quarter second holds about 2.5e29 loops of this length, far more than a 64-bit integer can
    // count. Only a finite position is asked for, since the exact phase has no meaning at that
    // size.
    ctx.engine.Tweens().MoveAxis(o.GetTransform(), 1, 1.0f, 1e-30).SetLoops(kEndlessLoops, LoopType::Yoyo);
    ctx.Step(4);
    EXPECT_TRUE(std::isfinite(o.GetTransform().Position().y));
}

TEST(Tween, KillWithAndWithoutCompleting) {
    struct Case {
        bool complete;
        float value;
        const char* log;
    };
    for (const Case& c : {Case{false, 5.0f, "kill"}, Case{true, 10.0f, "complete, kill"}}) {
        SCOPED_TRACE(c.complete);
        SceneTestContext ctx(kQuarter);
        FloatBox box;
        TweenRef t = ctx.engine.Tweens()
                         .To<float>(box.Get(), box.Set(), 10.0f, 1.0)
                         .SetEase(Ease::Linear)
                         .OnComplete([&] { ctx.log.Add("complete"); })
                         .OnKill([&] { ctx.log.Add("kill"); });
        ctx.Simulate(0.5);
        t.Kill(c.complete);
        EXPECT_FALSE(t.IsRunning());
        // Runs past the tween's natural end, so a kill that had merely paused it would show in the
        // value or the log.
        ctx.Simulate(1.0);
        EXPECT_FLOAT_EQ(box.v, c.value);
        EXPECT_EQ(ctx.log.Joined(), c.log);
        t.Kill(true);  // a stale ref does nothing
        // Setters on a stale ref can still be chained; they change nothing, and the new callback
        // is never called.
        t.SetDelay(3).OnComplete([&] { ctx.log.Add("late"); });
        EXPECT_EQ(ctx.log.Joined(), c.log);
    }
}

TEST(Tween, ScaledStandsStillAtTimeScaleZeroWhileUnscaledMoves) {
    SceneTestContext ctx(kQuarter);
    FloatBox scaled, unscaled;
    auto& tw = ctx.engine.Tweens();
    tw.To<float>(scaled.Get(), scaled.Set(), 1.0f, 1.0).SetEase(Ease::Linear);
    // SetUpdate(true) makes this tween follow unscaled time, so it ignores the time scale set
    // below.
    tw.To<float>(unscaled.Get(), unscaled.Set(), 1.0f, 1.0).SetEase(Ease::Linear).SetUpdate(true);
    ctx.Step();
    ctx.engine.SetTimeScale(0);
    ctx.Simulate(0.5);
    // Only the first frame counted for the scaled tween. The unscaled one also took the two frames
    // at scale zero: 0.25 + 0.5 = 0.75.
    EXPECT_FLOAT_EQ(scaled.v, 0.25f);
    EXPECT_FLOAT_EQ(unscaled.v, 0.75f);
    ctx.engine.SetTimeScale(0.5);
    ctx.Step();
    // At half speed a quarter-second frame adds 0.125 to the 0.25 reached before.
    EXPECT_FLOAT_EQ(scaled.v, 0.375f);
}

TEST(Tween, PauseHoldsAndKillTargetStopsOnlyThatObject) {
    SceneTestContext ctx(kQuarter);
    SceneObject& a = ctx.GetScene().Create("a");
    SceneObject& b = ctx.GetScene().Create("b");
    auto& tw = ctx.engine.Tweens();
    TweenRef ta = tw.Move(a, glm::vec3(0, 10, 0), 1.0).SetEase(Ease::Linear);
    // Made from the transform alone, yet it counts as a tween of object a, as the KillTarget call
    // below shows.
    TweenRef ta2 = tw.Scale(a.GetTransform(), 2.0f, 1.0);
    TweenRef tb = tw.Move(b, glm::vec3(0, 10, 0), 1.0).SetEase(Ease::Linear);
    ctx.Step();
    tb.Pause();
    ctx.Step();
    EXPECT_FLOAT_EQ(b.GetTransform().Position().y, 2.5f);
    // A paused tween still counts as running and keeps its place; only IsPlaying tells the two
    // states apart.
    EXPECT_TRUE(tb.IsRunning());
    EXPECT_FALSE(tb.IsPlaying());
    tb.Play();
    ctx.Step();
    EXPECT_FLOAT_EQ(b.GetTransform().Position().y, 5.0f);
    // The result is the number of tweens stopped. Passing true finishes them first, so position
    // and scale jump to their end values while b's tween goes on.
    EXPECT_EQ(tw.KillTarget(a.Handle(), true), 2);
    EXPECT_FLOAT_EQ(a.GetTransform().Position().y, 10.0f);
    EXPECT_FLOAT_EQ(a.GetTransform().localScale.x, 2.0f);
    EXPECT_FALSE(ta.IsRunning() || ta2.IsRunning());
    EXPECT_TRUE(tb.IsRunning());
}

TEST(Tween, TransformTweensAxisSpinRelativeAndFrom) {
    SceneTestContext ctx(kQuarter);
    SceneObject& parent = ctx.GetScene().Create("parent");
    // The offset parent sets local and world positions 100 apart, so a tween working in the wrong
    // space gives a plainly wrong number.
    parent.GetTransform().localPosition = glm::vec3(100, 0, 0);
    SceneObject& o = ctx.GetScene().Create("o", &parent.GetTransform());
    o.GetTransform().localPosition = glm::vec3(1, 2, 3);
    auto& tw = ctx.engine.Tweens();
    tw.MoveAxis(o.GetTransform(), 0, 5.0f, 1.0, Space::Local).SetEase(Ease::Linear);
    tw.SpinLocal(o.GetTransform(), glm::vec3(0, 1, 0), 450.0f, 1.0).SetEase(Ease::Linear);
    // Relative: the vector is added to the starting scale, so x goes from 1 to 3 and stands at 2
    // halfway, while y and z keep their size.
    tw.Scale(o.GetTransform(), glm::vec3(2, 0, 0), 1.0).SetEase(Ease::Linear).SetRelative();
    ctx.Step();
    o.GetTransform().localPosition.z = 7;  // another system moves z meanwhile: not overwritten
    ctx.Step();
    EXPECT_FLOAT_EQ(o.GetTransform().localPosition.x, 3.0f);
    EXPECT_FLOAT_EQ(o.GetTransform().localPosition.z, 7.0f);
    EXPECT_FLOAT_EQ(o.GetTransform().localScale.x, 2.0f);
    // Half of 450 degrees is 225: the long way round, not half of the 90 it ends at.
    const glm::vec3 forward = o.GetTransform().Forward();
    EXPECT_NEAR(forward.x, -std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(forward.z, -std::sqrt(0.5f), 1e-5f);
    ctx.Step(2);
    // The full 450 degrees is one turn and 90 more, which leaves forward along +X.
    EXPECT_NEAR(o.GetTransform().Forward().x, 1.0f, 1e-5f);

    // World (105, 2, 7) now; played from the origin back to there.
    tw.Move(o, glm::vec3(0, 0, 0), 1.0).SetEase(Ease::Linear).From();
    ctx.Step();
    EXPECT_NEAR(o.GetTransform().Position().x, 105.0f * 0.25f, 1e-4f);
    EXPECT_NEAR(o.GetTransform().Position().z, 7.0f * 0.25f, 1e-4f);
}

TEST(TweenSequence, InsertedFadeOverlapsTheMove) {
    SceneTestContext ctx(kQuarter);
    SceneObject& o = ctx.GetScene().Create("o");
    FloatBox alpha{1.0f};
    auto& tw = ctx.engine.Tweens();
    // Both tweens are made as free-standing ones in the manager and then handed over; from there
    // the sequence's clock drives them.
    TweenRef move = tw.Move(o, glm::vec3(10, 0, 0), 1.0).SetEase(Ease::Linear);
    TweenRef fade = tw.Fade(alpha.Get(), alpha.Set(), 0.0f, 1.0).SetEase(Ease::Linear);
    SequenceRef seq = tw.Sequence()
                          .Append(move)
                          .Insert(0.5, fade)
                          .InsertCallback(0.25, [&] { ctx.log.Add("quarter"); })
                          .AppendCallback([&] { ctx.log.Add("end"); })
                          .OnComplete([&] { ctx.log.Add("complete"); });
    // The inserted fade outlasts the move: it starts at 0.5 and takes 1 second, so it sets the
    // total length.
    EXPECT_DOUBLE_EQ(seq.Duration(), 1.5);
    EXPECT_EQ(tw.RunningCount(), 1u) << "the children are the sequence's now";

    struct Sample {
        double t;
        float x, alpha;
    };
    double now = 0;
    for (const Sample& s : {Sample{0.25, 2.5f, 1.0f}, Sample{0.75, 7.5f, 0.75f}, Sample{1.25, 10.0f, 0.25f},
                            Sample{1.5, 10.0f, 0.0f}}) {
        SCOPED_TRACE(s.t);
        // Simulate takes a length of time, so each sample advances by the gap since the last one.
        ctx.Simulate(s.t - now);
        now = s.t;
        EXPECT_FLOAT_EQ(o.GetTransform().Position().x, s.x);
        EXPECT_FLOAT_EQ(alpha.v, s.alpha);
    }
    EXPECT_EQ(ctx.log.Joined(), "quarter, end, complete");
    EXPECT_FALSE(seq.IsRunning());
    EXPECT_FALSE(fade.IsRunning());
}

TEST(TweenSequence, JoinIntervalsChainedMovesAndYoyo) {
    SceneTestContext ctx(kQuarter);
    SceneObject& o = ctx.GetScene().Create("o");
    FloatBox side;
    auto& tw = ctx.engine.Tweens();
    SequenceRef seq = tw.Sequence()
                          .Append(tw.MoveAxis(o.GetTransform(), 0, 10.0f, 1.0).SetEase(Ease::Linear))
                          .Join(tw.To<float>(side.Get(), side.Set(), 1.0f, 0.5).SetEase(Ease::Linear))
                          .Append(tw.MoveAxis(o.GetTransform(), 0, 0.0f, 1.0).SetEase(Ease::Linear))
                          .AppendInterval(0.5)
                          .PrependInterval(0.375)
                          .SetLoops(2, LoopType::Yoyo)
                          .OnStepComplete([&] { ctx.log.Add("step"); });
    // Prepending shifts what is already placed: first move 0.375 to 1.375, joined tween 0.375 to
    // 0.875, second move 1.375 to 2.375, then the 0.5 interval up to 2.875. These starts fall
    // between quarter-second frames.
    EXPECT_DOUBLE_EQ(seq.Duration(), 2.875);
    struct Sample {
        double t;
        float x, side;
    };
    // In the second loop the timeline is read backwards, at 5.75 - t. Sample 4.0 reads 1.75, which
    // is 0.375 into the second move, so x is 10 - 3.75 = 6.25.
    double now = 0;
    // 4.5 s: one frame going back crosses the second move's start; the first move must win.
    for (const Sample& s : {Sample{0.25, 0.0f, 0.0f}, Sample{0.75, 3.75f, 0.75f}, Sample{1.5, 8.75f, 1.0f},
                            Sample{2.0, 3.75f, 1.0f}, Sample{3.0, 0.0f, 1.0f}, Sample{4.0, 6.25f, 1.0f},
                            Sample{4.5, 8.75f, 1.0f}, Sample{5.25, 1.25f, 0.25f}, Sample{5.75, 0.0f, 0.0f}}) {
        SCOPED_TRACE(s.t);
        ctx.Simulate(s.t - now);
        now = s.t;
        EXPECT_FLOAT_EQ(o.GetTransform().Position().x, s.x);
        EXPECT_FLOAT_EQ(side.v, s.side);
    }
    EXPECT_EQ(ctx.log.Joined(), "step");
    EXPECT_FALSE(seq.IsRunning());
}

TEST(TweenSequence, RestartLoopsRewindTheTimeline) {
    SceneTestContext ctx(kQuarter);
    SceneObject& o = ctx.GetScene().Create("o");
    auto& tw = ctx.engine.Tweens();
    tw.Sequence()
        .InsertCallback(0, [&] { ctx.log.Add("begin"); })
        .Append(tw.MoveAxis(o.GetTransform(), 0, 10.0f, 1.0).SetEase(Ease::Linear))
        .Append(tw.MoveAxis(o.GetTransform(), 0, 20.0f, 1.0).SetEase(Ease::Linear))
        .SetLoops(2)
        .OnComplete([&] { ctx.log.Add("complete"); });
    ctx.Simulate(1.5);
    // The second move starts where the first one ends, at 10, so halfway through it x is 15.
    EXPECT_FLOAT_EQ(o.GetTransform().Position().x, 15.0f);
    ctx.Simulate(1.0);
    // At 2.5 seconds the second loop is 0.5 in. Both moves must be rewound for this: the first has
    // to start from 0, not from the 20 where loop one ended.
    EXPECT_FLOAT_EQ(o.GetTransform().Position().x, 5.0f) << "second loop from the first start again";
    ctx.Simulate(1.5);
    EXPECT_FLOAT_EQ(o.GetTransform().Position().x, 20.0f);
    // A callback at time zero fires once in each loop, while OnComplete waits for the last.
    EXPECT_EQ(ctx.log.Joined(), "begin, begin, complete");
}

TEST(Tween, DiesSilentlyWithItsTarget) {
    SceneTestContext ctx(kQuarter);
    SceneObject& o = ctx.GetScene().Create("o");
    SceneObject& holder = ctx.GetScene().Create("holder");
    FloatBox box;
    auto& tw = ctx.engine.Tweens();
    TweenRef move =
        tw.Move(o, glm::vec3(10, 0, 0), 1.0).OnComplete([&] { ctx.log.Add("complete"); }).OnKill([&] {
            ctx.log.Add("kill");
        });
    // A tween on a bare getter and setter knows no object; SetTarget ties its life to o, although
    // the value it writes lives elsewhere.
    TweenRef fade = tw.Fade(box.Get(), box.Set(), 1.0f, 1.0).SetTarget(o);
    // A sequence goes on when one child's target goes.
    SequenceRef seq = tw.Sequence()
                          .Append(tw.Scale(o.GetTransform(), 3.0f, 1.0))
                          .Join(tw.Scale(holder.GetTransform(), 2.0f, 1.0))
                          .OnComplete([&] { ctx.log.Add("sequence"); });
    ctx.Step();
    const float frozen = box.v;
    ctx.GetScene().Destroy(o);
    // Asked before the next frame, while the object is only marked.
    EXPECT_FALSE(move.IsRunning()) << "an object marked for destruction takes its tweens at once";
    ctx.Simulate(1.0);
    EXPECT_FALSE(move.IsRunning() || fade.IsRunning());
    EXPECT_FLOAT_EQ(box.v, frozen);
    // Neither the move's OnComplete nor its OnKill is logged, so clean-up that must run when the
    // target is destroyed cannot rely on them.
    EXPECT_EQ(ctx.log.Joined(), "sequence");
    EXPECT_FLOAT_EQ(holder.GetTransform().localScale.x, 2.0f);
    EXPECT_FALSE(seq.IsRunning());
    EXPECT_EQ(tw.RunningCount(), 0u);
}

class TweenWaiter : public Component {
public:
    Routine WaitRoutine(TweenHandle tween, test::EventLog& log) {
        // Suspends the routine until the tween is over. The log is held by reference across that
        // wait, so it has to outlive the routine.
        co_await WaitForTween{tween};
        log.Add("resumed");
    }
};

TEST(Tween, RoutineWaitsForCompletion) {
    SceneTestContext ctx;  // 45 fps
    FloatBox box;
    TweenRef t = ctx.engine.Tweens().To<float>(box.Get(), box.Set(), 1.0f, 0.5).OnComplete([&] {
        ctx.log.Add("complete");
    });
    auto& w = ctx.GetScene().Create("w").AddComponent<TweenWaiter>();
    w.StartRoutine(w.WaitRoutine(t, ctx.log));
    // The tween takes 0.5 seconds, which is 22.5 frames at 45 a second. It is still running at 0.4
    // and has ended well before 0.6.
    ctx.Simulate(0.4);
    EXPECT_TRUE(ctx.log.Entries().empty());
    ctx.Simulate(0.2);
    // The tween's own OnComplete runs before the waiting routine goes on, so the routine sees
    // whatever that callback changed.
    EXPECT_EQ(ctx.log.Joined(), "complete, resumed");
}

TEST(Tween, CallbacksMayKillAndCreateTweens) {
    SceneTestContext ctx(kQuarter);
    FloatBox a, b, later;
    auto& tw = ctx.engine.Tweens();
    // Made before ta, and its value of 0.5 below shows that it had already moved in the second
    // frame when ta's callback killed it.
    TweenRef tb = tw.To<float>(b.Get(), b.Set(), 1.0f, 1.0).SetEase(Ease::Linear);
    TweenRef made;
    TweenRef ta = tw.To<float>(a.Get(), a.Set(), 1.0f, 1.0).SetEase(Ease::Linear);
    ta.OnUpdate([&] {
        // Lets the first frame pass, so the kills and the new tween happen in the middle of the
        // second tick.
        if (a.v < 0.5f) return;
        tw.Kill(tb);
        made = tw.To<float>(later.Get(), later.Set(), 1.0f, 1.0).SetEase(Ease::Linear);
        ta.OnUpdate(nullptr);  // replaces the running callback
        // This still reads a captured variable after the callback was replaced, so the manager
        // must keep the running function alive until it returns.
        ta.Kill();
    });
    ctx.Simulate(0.5);
    EXPECT_FALSE(ta.IsRunning() || tb.IsRunning());
    EXPECT_FLOAT_EQ(b.v, 0.5f);
    EXPECT_TRUE(made.IsRunning());
    EXPECT_FLOAT_EQ(later.v, 0.0f) << "made inside the tick: starts next frame";
    ctx.Step();
    EXPECT_FLOAT_EQ(later.v, 0.25f);
    // Only the tween made in the callback is left.
    EXPECT_EQ(tw.RunningCount(), 1u);
}

}  // namespace
}  // namespace wx
