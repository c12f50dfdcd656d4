/*
 * Checks that moving objects are drawn between their fixed steps without disturbing the
 * simulation. Runners advance one unit per step, so a z position doubles as a count of steps and a
 * fraction of it as a place between two steps. Motion().Apply() puts the drawn poses into the
 * transforms and Restore() puts the simulated ones back, and the two must be paired around a draw.
 * Tracking is tested through destruction, both between frames and in the middle of a step driven
 * by hand.
 */
#include "engine/core/MotionInterpolation.h"
#include "engine/core/StateHash.h"
#include "engine/physics/Rigidbody.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wx {
namespace {

using test::SceneTestContext;

// Runs one unit along Z per fixed step, as the player does.
class Runner : public Component {
protected:
    void OnFixedUpdate() override { GetTransform().localPosition.z += 1.0f; }
};

// A kinematic body that runs, with gravity off so only the runner moves it.
SceneObject& MakeRunner(Scene& scene, const char* name) {
    // No call to Track is needed for these objects because they carry a Rigidbody; the bare point
    // in the camera test has none and is tracked by hand.
    SceneObject& o = scene.Create(name);
    auto& body = o.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    o.AddComponent<Runner>();
    return o;
}

// The game's ticks of play, drawn at the context's frame rate.
void TickAsTheGameDoes(SceneTestContext& ctx) {
    ctx.engine.GetTime().tickDeltaTime = Time{}.tickDeltaTime;
}

// Reads the pose in the window between Apply and Restore, the only time the transform holds the
// drawn value, and leaves the simulated pose in place.
float DrawnZ(Engine& engine, const SceneObject& o) {
    engine.Motion().Apply();
    const float z = o.GetTransform().localPosition.z;
    engine.Motion().Restore();
    return z;
}

TEST(MotionInterpolation, BodiesAreDrawnOnTheClockBetweenTicksAtEveryDisplayRate) {
    for (const double fps : {30.0, 45.0, 60.0, 75.0, 144.0}) {
        SCOPED_TRACE(fps);
        SceneTestContext ctx(1.0 / fps);
        TickAsTheGameDoes(ctx);
        SceneObject& o = MakeRunner(ctx.GetScene(), "runner");
        double clock = 0;
        for (int frame = 0; frame < 200; ++frame) {
            ctx.Step();
            clock += ctx.frameTime;
            // One step behind the clock and moving with it: no stutter when a frame holds 0 or 2
            // ticks, nor when a tick holds 2 steps (one in nine does).
            const double expected = clock / 0.02 - 1.0;
            // Earlier than this the formula can ask for a place before the start: at 1/60 s it
            // gives 0.833 - 1 = -0.167, while the runner begins at 0. At 2/60 s it gives 0.667,
            // between step 0 and step 1.
            if (clock >= 1.0 / 45.0) {
                ASSERT_NEAR(DrawnZ(ctx.engine, o), expected, 1e-3) << "frame " << frame;
            }
            // The simulation's own pose stays the stepped one.
            ASSERT_FLOAT_EQ(o.GetTransform().localPosition.z,
                            static_cast<float>(ctx.engine.GetTime().fixedTime / 0.02));
        }
    }
}

TEST(MotionInterpolation, DrawingBetweenStepsLeavesTheStateHashAlone) {
    auto run = [](bool draw) {
        SceneTestContext ctx(1.0 / 60.0);
        TickAsTheGameDoes(ctx);
        MakeRunner(ctx.GetScene(), "a");
        SceneObject& b = MakeRunner(ctx.GetScene(), "b");
        // Gives b a rotation as well, turned further after each frame, so that a rotation rebuilt
        // with rounding instead of put back exactly would change the hash.
        b.GetTransform().localRotation = glm::angleAxis(0.3f, glm::vec3(0, 1, 0));
        for (int frame = 0; frame < 120; ++frame) {
            ctx.Step();
            b.GetTransform().RotateLocal({0, 7, 0});
            if (draw) {
                const uint64_t before = StateHash(ctx.GetScene());
                ctx.engine.Motion().Apply();
                ctx.engine.Motion().Restore();
                EXPECT_EQ(StateHash(ctx.GetScene()), before);
            }
        }
        return StateHash(ctx.GetScene());
    };
    // The check inside the loop covers one draw; this one covers any effect that drawing has on
    // later steps.
    EXPECT_EQ(run(true), run(false));
}

TEST(MotionInterpolation, KeepsOnlyLivingBodiesAndNoneInARunThatDrawsNothing) {
    for (const bool draws : {true, false}) {
        SCOPED_TRACE(draws ? "draws" : "draws nothing");
        SceneTestContext ctx(1.0 / 60.0);
        TickAsTheGameDoes(ctx);
        ctx.engine.SetDrawsFrames(draws);
        MakeRunner(ctx.GetScene(), "stays");
        for (int level = 0; level < 50; ++level) {
            // One runner comes and goes per level, so without cleanup the count would reach 51.
            // Three frames last 0.05 s, enough for fixed steps to run and drop the dead one.
            ctx.GetScene().Destroy(MakeRunner(ctx.GetScene(), "goes"));
            ctx.Step(3);
        }
        EXPECT_EQ(ctx.engine.Motion().TrackedCount(), draws ? 1u : 0u);
    }
}

TEST(MotionInterpolation, AnObjectFreedWithinAStepIsPassedOverAndTheRestStillStep) {
    SceneTestContext ctx(1.0 / 60.0);
    TickAsTheGameDoes(ctx);
    Scene& scene = ctx.GetScene();
    SceneObject& stays = MakeRunner(scene, "stays");
    SceneObject& goes = MakeRunner(scene, "goes");
    ctx.Step(2);
    MotionInterpolation& motion = ctx.engine.Motion();
    // The step is played by hand, so that an object can be freed between BeforeStep and AfterStep.
    motion.BeforeStep();
    const float before = stays.GetTransform().localPosition.z;
    stays.GetTransform().localPosition.z += 1.0f;
    scene.Destroy(goes);
    scene.FlushDestroyed();  // as a scene load inside a step would; the sanitizer build sees any read of it
    motion.AfterStep();
    // Half way through a step that moved the object by 1, hence before + 0.5 below.
    motion.SetFraction(0.5f);
    EXPECT_FLOAT_EQ(DrawnZ(ctx.engine, stays), before + 0.5f);
    EXPECT_EQ(motion.TrackedCount(), 2u) << "the gone one leaves at the next step";
    motion.BeforeStep();
    EXPECT_EQ(motion.TrackedCount(), 1u);
}

TEST(MotionInterpolation, ObjectsMovedOutsideTheTicksAreDrawnWhereTheyAre) {
    SceneTestContext ctx(1.0 / 60.0);
    TickAsTheGameDoes(ctx);
    SceneObject& o = MakeRunner(ctx.GetScene(), "runner");
    ctx.Step(5);
    ASSERT_GT(ctx.engine.Motion().Fraction(), 0.0f);
    // The pose no longer matches what the last step left, so it must be drawn as it is: 50, not a
    // point on the way from the old place.
    o.GetTransform().localPosition = {3, 4, 50};  // a teleport, a tween
    EXPECT_FLOAT_EQ(DrawnZ(ctx.engine, o), 50.0f);
}

TEST(MotionInterpolation, TheCameraMovesWithItsAnchorAndGetsItsPoseBack) {
    SceneTestContext ctx(1.0 / 60.0);
    TickAsTheGameDoes(ctx);
    Scene& scene = ctx.GetScene();
    SceneObject& point = scene.Create("point");
    point.AddComponent<Runner>();
    // The point has no body, so it has to be handed to the tracker before it can serve as an
    // anchor.
    ctx.engine.Motion().Track(point);
    SceneObject& camera = scene.Create("camera");
    camera.GetTransform().localPosition = {0, 5, -10};
    ctx.engine.Motion().SetCameraAnchor(&camera, &point);
    ctx.Step(7);

    const float stepped = point.GetTransform().localPosition.z;
    ctx.engine.Motion().Apply();
    // Negative because drawing runs one step behind the clock. By the rule of the first test, 7
    // frames give 5.833 - 1 = 4.833 against a stepped 5, a shift of about -0.167, which the camera
    // must share.
    const float shift = point.GetTransform().localPosition.z - stepped;
    EXPECT_LT(shift, 0.0f);
    EXPECT_FLOAT_EQ(camera.GetTransform().localPosition.z, -10.0f + shift);
    ctx.engine.Motion().Restore();
    // Exact, as a camera left off by even a rounding error would drift a little with each draw.
    EXPECT_EQ(camera.GetTransform().localPosition, glm::vec3(0, 5, -10));
    EXPECT_FLOAT_EQ(point.GetTransform().localPosition.z, stepped);
}

}  // namespace
}  // namespace wx
