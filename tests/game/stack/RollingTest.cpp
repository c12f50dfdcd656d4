/*
 * Runs a simulated level at fixed frame times and checks how a collected candle turns while
 * rolling, standing up and tumbling, then how haptic feedback is rate-limited. The candle tests
 * load a track with one candle, usually let the character run into it, then switch its turning
 * mode and compare the body's rotation from one step to the next. With 0.02 s frames a single step
 * gives a predictable turn, so angles can be checked per step. Rotation requested in one step may
 * only show after the next, which is why several checks step once more before measuring.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/FeedbackManager.h"
#include "game/stack/FrontStackMovementManager.h"
#include "game/stack/PlayerMovementController.h"
#include "game/stack/Rolling.h"
#include "support/RunTestContext.h"
#include "support/StackTestLevels.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

namespace wx::test {
namespace {

// Angle in degrees between the candle's long axis and the horizontal plane.
float TiltDegrees(const Rigidbody& b) {
    // The candle's long axis is its local X. Pairing the height with the horizontal length keeps
    // the result between -90 and 90 whatever the heading, so callers take the absolute value when
    // either end may point up.
    const glm::vec3 axis = b.Rotation() * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(-axis.y, std::hypot(axis.x, axis.z)));
}

// Needs a loaded level whose candle the character reaches within 0.6 s at the initial speed. The
// returned reference is the first entry of the chain.
Rigidbody& CollectOne(RunTestContext& c) {
    c.rig.movement->StartMovement();
    c.rig.movement->SetSpeed(c.settings.initialPlayerSpeed);
    c.PlaySeconds(0.6);
    EXPECT_EQ(c.rig.chain->stackable.size(), 1u);
    return *c.rig.chain->stackable[0].Get();
}

TEST(Rolling, RollsLikeAWheelOfItsXScaleAndStopsWithTheCharacter) {
    RunTestContext c(0.02);
    c.Load(TrackLevel(CandleAt(0, 3)));
    Rigidbody& b = CollectOne(c);
    Rolling& r = *b.GetComponent<Rolling>();
    const float sx = b.GetTransform().localScale.x;
    c.Step(1);
    // The X scale serves as the wheel's diameter, so one full turn covers pi times the scale. At
    // speed 3 and scale 1 that gives 3 * 360 / 3.14, about 344 degrees per second.
    EXPECT_NEAR(r.m_EulerAngleVelocity.x, c.settings.initialPlayerSpeed * 360.0f / (sx * glm::pi<float>()),
                1e-3f);
    const glm::quat before = b.Rotation();
    c.Step(1);
    const float turned = glm::degrees(glm::angle(glm::inverse(before) * b.Rotation()));
    EXPECT_NEAR(turned, r.m_EulerAngleVelocity.x * 0.02f, 1e-2f);

    const float rate = r.m_EulerAngleVelocity.x;
    c.rig.movement->SetSpeed(2 * c.settings.initialPlayerSpeed);  // the turn follows the speed
    c.Step(3);
    const glm::quat slower = b.Rotation();
    c.Step(1);
    // SetSpeed caps at maxZSpeed, so a doubled request need not double the rate; only a clear rise
    // is required.
    EXPECT_GT(r.m_EulerAngleVelocity.x, 1.05f * rate);
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(slower) * b.Rotation())),
                r.m_EulerAngleVelocity.x * 0.02f, 1e-2f);

    c.rig.movement->StopSplineFollow();
    // This step lets a turn already under way finish before the resting rotation is sampled.
    c.Step(1);
    const glm::quat still = b.Rotation();
    c.Step(3);
    EXPECT_EQ(b.Rotation(), still);
}

TEST(Rolling, TakesTheSpeedOfTheMovementItIsLinkedToNowAndNoneOnceThatIsGone) {
    RunTestContext c(0.02);
    c.Load(TrackLevel(CandleAt(0, 3)));
    Rigidbody& b = CollectOne(c);
    Rolling& r = *b.GetComponent<Rolling>();
    c.Step(1);
    const float rate = r.m_EulerAngleVelocity.x;
    ASSERT_GT(rate, 0.0f);
    r.playerMovementController = nullptr;
    c.Step(1);
    EXPECT_EQ(r.m_EulerAngleVelocity.x, 0.0f) << "unlinked";
    r.playerMovementController = c.rig.movement;
    c.Step(1);
    EXPECT_EQ(r.m_EulerAngleVelocity.x, rate) << "linked again";
    SceneObject& other = c.GetScene().Create("Other");
    auto& faster = other.AddComponent<PlayerMovementController>();
    faster.gameSettings = &c.settings;
    faster.SetSpeed(c.settings.maxZSpeed);
    // The ratio uses the speeds read back, since the requested one may have been clamped.
    const float ratio = faster.GetSpeed() / c.rig.movement->GetSpeed();
    ASSERT_GT(ratio, 1.0f);
    r.playerMovementController = &faster;
    c.Step(1);
    EXPECT_FLOAT_EQ(r.m_EulerAngleVelocity.x, ratio * rate) << "linked to another";
    c.GetScene().Destroy(other);
    c.Step(2);  // freed at the end of the first
    EXPECT_EQ(r.m_EulerAngleVelocity.x, 0.0f) << "that one is gone";
}

TEST(Rolling, TheUprightTurnGoesIn3Point6DegreeStepsAndEndsAtExactly90) {
    RunTestContext c(0.02);  // one physics step per frame
    c.Load(TrackLevel(CandleAt(0, 3)));
    Rigidbody& b = CollectOne(c);
    Rolling& r = *b.GetComponent<Rolling>();
    // The expected step rests on this value: 90 degrees in 0.5 s is 180 per second, or 3.6 per
    // 0.02 s step.
    ASSERT_EQ(r.smoothTime, 0.5f);
    r.SetVertical();
    EXPECT_EQ(c.platform.HapticsPlayed().back(), HapticKind::LightImpact);
    float last = std::abs(TiltDegrees(b));
    int steps = 0;
    // The cap of 40 ends the loop even if the turn never finishes.
    while (!r.FinishedVertical() && steps < 40) {
        c.Step(1);
        ++steps;
        const float tilt = std::abs(TiltDegrees(b));
        if (!r.FinishedVertical()) {
            EXPECT_NEAR(tilt - last, 3.6f, 2e-3f) << "step " << steps;
        }
        last = tilt;
    }
    c.Step(1);  // the last, cut step is applied at the next physics step
    // 90 / 3.6 is 25 steps, but float rounding can leave a sliver that takes a 26th.
    EXPECT_TRUE(steps == 25 || steps == 26) << steps;
    EXPECT_NEAR(std::abs(TiltDegrees(b)), 90.0f, 1e-3f);
    const glm::quat upright = b.Rotation();
    c.Step(5);
    EXPECT_EQ(b.Rotation(), upright) << "an upright candle is never turned again";
    // Upright, it rests with the lowest point of its bounds on the ground.
    c.PlaySeconds(1);
    EXPECT_NEAR(b.GetComponent<MeshRenderer>()->WorldBounds().min.y, 0.0f, 0.02f);
}

TEST(Rolling, AnUprightCandleOnTheTrackStandsAtOnceWhenItJoinsAtTheEnd) {
    RunTestContext c(0.02);
    c.Load(TrackLevel(CandleAt(0, 3)));
    c.Step(1);
    Rolling* r = c.GetScene().FindObjectOfType<Rolling>();
    // Called before the candle is collected, so the request has to be kept until it joins.
    r->SetVertical();
    c.Step(10);
    Rigidbody& b = *r->Object().GetComponent<Rigidbody>();
    EXPECT_NEAR(TiltDegrees(b), 0.0f, 1e-4f) << "no turn on the track";
    CollectOne(c);
    // One step is enough here, where the gradual turn would have covered only 3.6 degrees.
    c.Step(1);
    EXPECT_NEAR(std::abs(TiltDegrees(b)), 90.0f, 1e-3f);
}

TEST(Rolling, LeavingAPoolStraightensInOneStepAndKeepsTheRollAngle) {
    RunTestContext c(0.02);
    c.Load(TrackLevel(CandleAt(0, 3)));
    Rigidbody& b = CollectOne(c);
    Rolling& r = *b.GetComponent<Rolling>();
    r.StartShakingAfterSeconds(1.0f);
    // Seven steps are just 0.14 s, so the 1.0 passed above does not hold the tumble back for a
    // second.
    c.Step(7);
    EXPECT_GT(std::abs(QuatToEuler(b.Rotation()).y) + std::abs(QuatToEuler(b.Rotation()).z), 1.0f)
        << "tumbles";
    // Must be read before StopShaking, as it is the angle that has to survive the straightening.
    const float rollAngle = QuatToEuler(b.Rotation()).x;
    r.StopShaking();
    c.Step(1);
    // Only the turn about X is left: the long axis lies across the track again.
    const glm::vec3 axis = b.Rotation() * glm::vec3(1, 0, 0);
    EXPECT_NEAR(glm::distance(axis, glm::vec3(1, 0, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::degrees(glm::angle(b.Rotation() * glm::inverse(EulerToQuat({rollAngle, 0, 0})))), 0.0f,
                1e-2f);
}

TEST(Feedback, WallHapticsNeedStrictlyMoreThanTheCooldownAndVibrationOn) {
    RunTestContext c(0.25);  // frame times exact in binary
    c.Load(TrackLevel());
    c.settings.wallHapticCooldown = 0.5f;
    FeedbackManager& f = *c.rig.feedback;
    c.Step(4);  // t = 1.0
    f.PlayWallLayerFeedback();
    f.PlayWallLayerFeedback();  // same moment: dropped
    c.Step(2);                  // t = 1.5: exactly the cooldown later, dropped
    f.PlayWallLayerFeedback();
    c.Step(1);  // t = 1.75
    f.PlayWallLayerFeedback();
    // The two entries come from t = 1.0 and t = 1.75, the latter 0.75 s after the former.
    EXPECT_EQ(c.platform.HapticsPlayed(),
              (std::vector<HapticKind>{HapticKind::LightImpact, HapticKind::LightImpact}));

    c.settings.hapticEnabled = false;
    c.Step(4);
    f.PlayWallLayerFeedback();  // passes the time test: restarts the clock, but no vibration
    f.PlayHaptic(HapticKind::Success);
    EXPECT_EQ(c.platform.HapticsPlayed().size(), 2u);
    c.settings.hapticEnabled = true;
    c.Step(1);  // only 0.25 s after the silent one
    // The silent call came at t = 2.75 and this one at 3.0. Measured from the last audible pulse
    // at 1.75 it would have passed, so its being dropped shows that the muted call restarted the
    // cooldown.
    f.PlayWallLayerFeedback();
    EXPECT_EQ(c.platform.HapticsPlayed().size(), 2u);
}

}  // namespace
}  // namespace wx::test
