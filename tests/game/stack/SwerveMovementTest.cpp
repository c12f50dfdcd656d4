#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "game/stack/FrontStackMovementManager.h"
#include "game/stack/PlayerMovementController.h"
#include "game/stack/SwerveInputManager.h"
#include "support/RunTestContext.h"
#include "support/StackTestLevels.h"

#include <gtest/gtest.h>

#include <vector>

namespace wx::test {
namespace {

// One physics step per frame, so every frame's finger movement is read exactly once.
constexpr double kStepFrame = 0.02;

// World width one surface pixel covers at the character's depth, as the next physics step sees
// it: the camera is where the last frame left it, the character one step further on.
float WorldPerPixel(RunTestContext& c) {
    Camera* cam = Camera::Main(c.GetScene());
    const glm::vec3 next =
        c.rig.player->GetTransform().Position() + glm::vec3(0, 0, c.rig.movement->GetSpeed() * kStepFrame);
    const glm::vec3 s = cam->WorldToScreen(next);
    return glm::distance(cam->ScreenToWorld(s.x + 1, s.y, s.z), cam->ScreenToWorld(s.x, s.y, s.z));
}

TEST(Swerve, DragMovesTheTargetByTheWorldWidthOfItsPixelsAndStopsAtTheEdge) {
    RunTestContext c(kStepFrame);
    c.Load(TrackLevel());
    // Tap to start, then drag 200 reference pixels (100 surface pixels) to the right.
    c.Script(R"([{"t": 0.1, "touch": "down", "x": 540, "y": 600}, {"t": 0.14, "touch": "up"},
                 {"t": 0.5, "drag": {"from": [540, 600], "to": [740, 600], "duration": 0.2}}])");
    c.PlaySeconds(0.45);
    ASSERT_TRUE(c.rig.movement->IsMoving());
    const float perPixel = WorldPerPixel(c);
    c.PlaySeconds(0.5);
    EXPECT_NEAR(c.rig.movement->TargetXOffset(), 100 * perPixel * c.settings.controllerSensitivity, 1e-4f);
    // The character glides towards the target and never past it.
    EXPECT_GT(c.rig.player->GetTransform().Position().x, 0.0f);
    EXPECT_LE(c.rig.player->GetTransform().Position().x, c.rig.movement->TargetXOffset() + 1e-5f);

    // A long drag ends at the edge of the track.
    c.Script(R"([{"t": 1.0, "drag": {"from": [100, 600], "to": [1000, 600], "duration": 0.3}},
                 {"t": 1.5, "drag": {"from": [100, 600], "to": [1000, 600], "duration": 0.3}}])");
    c.PlaySeconds(1.5);
    EXPECT_FLOAT_EQ(c.rig.movement->TargetXOffset(), c.settings.maxPlayerX);
    EXPECT_LE(c.rig.player->GetTransform().Position().x, c.settings.maxPlayerX);
}

TEST(Swerve, TheSameDragMovesTheCharacterAsFarAtEveryFrameRate) {
    // A drag of 2 % of the screen's width, drawn at rates that hold 0, 1 or several ticks (and
    // physics steps) a frame: every bit of the finger's movement counts once.
    std::vector<float> moved;
    for (const double fps : {10.0, 25.0, 45.0, 60.0, 120.0}) {
        SCOPED_TRACE(fps);
        RunTestContext c(1.0 / fps);
        c.engine.GetTime().tickDeltaTime = Time{}.tickDeltaTime;  // the game's ticks, drawn at fps
        c.Load(TrackLevel());
        c.Script(R"([{"t": 0.1, "touch": "down", "x": 540, "y": 600}, {"t": 0.2, "touch": "up"},
                     {"t": 0.5, "drag": {"from": [540, 600], "to": [561.6, 600], "duration": 0.3}}])");
        c.PlaySeconds(2.0);
        ASSERT_TRUE(c.rig.movement->IsMoving());
        moved.push_back(c.rig.player->GetTransform().Position().x);
    }
    ASSERT_GT(moved[2], 0.01f);
    for (const float m : moved) EXPECT_NEAR(m, moved[2], 0.01f * moved[2]);
}

TEST(Swerve, NothingMovesBeforeTheRunOrWhileTheSwitchIsOff) {
    RunTestContext c(kStepFrame);
    c.Load(TrackLevel());
    // The switch off: the first touch neither starts the run nor swerves.
    c.rig.input->SetInputState(false);
    c.Script(R"([{"t": 0.1, "drag": {"from": [540, 600], "to": [900, 600], "duration": 0.3}}])");
    c.PlaySeconds(0.6);
    EXPECT_FALSE(c.rig.movement->IsMoving());
    EXPECT_EQ(c.rig.movement->TargetXOffset(), 0.0f);
    EXPECT_EQ(c.rig.player->GetTransform().Position(), glm::vec3(0));
}

TEST(Swerve, DelayedSwitchesRunSideBySideAndTheLastToEndWins) {
    RunTestContext c(kStepFrame);
    c.Load(TrackLevel());
    SwerveInputManager& in = *c.rig.input;
    in.SetInputState(false);
    in.SetInputStateAfterSeconds(true, 0.5f);   // the shop closes
    in.SetInputState(false);                    // the settings menu opens at once
    in.SetInputStateAfterSeconds(false, 0.3f);  // ends first, decides nothing
    c.PlaySeconds(0.4);
    EXPECT_FALSE(in.GetInputEnabled());
    c.PlaySeconds(0.2);
    EXPECT_TRUE(in.GetInputEnabled());
}

TEST(PlayerMovement, SpeedClampsAndStopsForGood) {
    RunTestContext c(kStepFrame);
    c.Load(TrackLevel());
    PlayerMovementController& m = *c.rig.movement;
    m.SetSpeed(c.settings.maxZSpeed + 10);
    EXPECT_EQ(m.GetSpeed(), c.settings.maxZSpeed);
    m.StartMovement();
    m.SetSpeed(c.settings.initialPlayerSpeed);
    c.Step(10);
    EXPECT_NEAR(c.rig.player->GetTransform().Position().z, 10 * 0.02f * c.settings.initialPlayerSpeed, 1e-4f);

    // A slow period that ends after the loss must not set the character running again.
    c.rig.chain->SlowForDuration(0.1f);
    m.StopSplineFollow();
    c.PlaySeconds(0.3);
    EXPECT_EQ(m.GetSpeed(), 0.0f);
    const float z = c.rig.player->GetTransform().Position().z;
    c.Step(5);
    EXPECT_EQ(c.rig.player->GetTransform().Position().z, z);
}

}  // namespace
}  // namespace wx::test
