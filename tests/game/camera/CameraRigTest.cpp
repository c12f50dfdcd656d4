#include "app/native/Autoplay.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraFraming.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/data/JsonText.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/CameraDistanceController.h"
#include "game/camera/CameraRaiser.h"
#include "game/camera/CameraRevolver.h"
#include "game/camera/CameraShaker.h"
#include "game/camera/CameraTrackPoint.h"
#include "game/camera/MovementCamera.h"
#include "game/camera/VirtualCameraHandler.h"
#include "game/core/EventManager.h"
#include "game/session/SessionManager.h"
#include "game/stack/PlayerMovementController.h"
#include "support/GameTestContext.h"
#include "support/MeshChecks.h"
#include "support/RunTestContext.h"
#include "support/StackTestLevels.h"

#include <gtest/gtest.h>

namespace wx::test {
namespace {

struct CameraScene {
    RunTestContext c;
    CameraScene() { c.Load(TrackLevel()); }
    CameraRig& Rig() { return c.rig.cameras; }
    std::vector<int> Priorities() {
        std::vector<int> p;
        for (const Ref<VirtualCamera>& v : Rig().cameraHandler->virtualCameras) p.push_back(v->priority);
        return p;
    }
    float Noise() { return Rig().runningCamera->GetComponent<CameraNoise>()->amplitudeGain; }
    CameraFraming& RunningFraming() { return *Rig().runningCamera->GetComponent<CameraFraming>(); }
};

TEST(CameraRig, SwitchingRaisesOneCameraAndBlendsToIt) {
    CameraScene s;
    s.c.Step();
    EXPECT_EQ(s.Priorities(), (std::vector<int>{11, 10, 10}));
    EXPECT_EQ(s.Rig().brain->LiveCamera(), s.Rig().runningCamera);

    // The call returns the time the blend will take and has already moved the priorities, before
    // the brain has run a frame.
    EXPECT_FLOAT_EQ(s.Rig().cameraHandler->ChangeCameraTo(1), s.Rig().brain->DefaultBlendDuration());
    EXPECT_EQ(s.Priorities(), (std::vector<int>{10, 11, 10}));
    s.c.Step();
    // LiveCamera names the blend's target from its first frame, not the camera being left, so both
    // checks hold after the same step.
    EXPECT_EQ(s.Rig().brain->LiveCamera(), s.Rig().raisingCamera);
    EXPECT_TRUE(s.Rig().brain->IsBlending());

    // These switches come from other components but end in the same list: each must drop the
    // previous camera to 10 as well as raise its own, or two would stand at 11.
    s.c.rig.raiserCamera->SwitchToHighScoreCamera();
    EXPECT_EQ(s.Priorities(), (std::vector<int>{10, 10, 11}));
    s.Rig().movementCamera->ShowThisCamera();
    EXPECT_EQ(s.Priorities(), (std::vector<int>{11, 10, 10}));
    s.Rig().cameraHandler->ChangeCameraTo(7);  // not in the list: every camera idles
    EXPECT_EQ(s.Priorities(), (std::vector<int>{10, 10, 10}));
}

TEST(CameraRig, SwitchingToTheLiveCameraChangesNothingVisible) {
    CameraScene s;
    // The poses are compared exactly further down, so the rig needs time to come to rest before
    // the first one is captured.
    s.c.Simulate(0.5);
    const CameraPose before = s.Rig().brain->Output();
    s.Rig().movementCamera->ShowThisCamera();
    s.c.Step();
    EXPECT_FALSE(s.Rig().brain->IsBlending());
    EXPECT_EQ(s.Rig().brain->Output().position, before.position);
    EXPECT_EQ(s.Rig().brain->Output().rotation, before.rotation);
}

// Shakes fade linearly over `time`; a second one restarts at full strength; a pause holds it.
TEST(CameraShaker, ShakesDecayRestartAndFreezeWhilePaused) {
    CameraScene s;
    CameraShaker& shaker = *s.Rig().shaker;
    // The expected gain is intensity * (1 - elapsed / time): with 2.0 over 1 s, half a second
    // leaves 2.0 * 0.5 = 1.0.
    shaker.intensity = 2.0f;
    shaker.time = 1.0f;
    s.c.Simulate(0.3);
    EXPECT_EQ(s.Noise(), 0.0f) << "still before the first shake";

    EventManager::OnCameraShake();
    // No frame runs between the event and this check, so the event itself has to set the full
    // gain.
    EXPECT_FLOAT_EQ(s.Noise(), 2.0f);
    s.c.Simulate(0.5);
    EXPECT_NEAR(s.Noise(), 1.0f, 0.05f);

    EventManager::OnCameraShake();
    s.c.Step();
    // A fade that carried on from the first shake would read about 1.0 here instead of 2.0.
    EXPECT_NEAR(s.Noise(), 2.0f, 1e-4f);
    s.c.Simulate(0.7);  // 1.2 s after the first shake: only the second is still fading
    // 2.0 * (1 - 0.7) = 0.6. Had the first fade still been writing the gain, it would have ended
    // at 0.
    EXPECT_NEAR(s.Noise(), 0.6f, 0.05f);

    s.c.engine.SetTimeScale(0.0);
    s.c.Step();  // the gain set in a frame is that of the time reached by the frame before
    const float held = s.Noise();
    s.c.Simulate(1.0);
    EXPECT_FLOAT_EQ(s.Noise(), held);
    s.c.engine.SetTimeScale(1.0);
    // The 0.7 s used up before the pause and this second together pass the 1 s duration, so the
    // gain must end on exactly 0.
    s.c.Simulate(1.0);
    EXPECT_EQ(s.Noise(), 0.0f);
}

TEST(CameraShaker, ListensOnlyWhileEnabled) {
    CameraScene s;
    s.c.Step();
    s.Rig().shaker->SetEnabled(false);
    EventManager::OnCameraShake();
    EXPECT_EQ(s.Noise(), 0.0f);
}

TEST(CameraDistanceController, ApproachesTheCurveAndSnapsWithinAHundredth) {
    CameraScene s;
    CameraDistanceController& distance = *s.c.rig.cameraDistance;
    s.c.Step();
    EXPECT_FLOAT_EQ(s.RunningFraming().screenY, s.c.settings.cameraScreenY);

    s.RunningFraming().cameraDistance = 12.0f;
    // This curve makes targets easy to read: 0.008 gives 12.008 and 6 gives 18. The first gap,
    // 0.008, is under a hundredth, so a single step must land on the target and end the lerp.
    distance.scaleVsDistanceCurve = [](float d) { return 12.0f + d; };
    distance.AdjustCameraDistanceByFurthestCandleDistance(0.008f);
    EXPECT_TRUE(distance.IsLerping());
    s.c.Step();
    EXPECT_FLOAT_EQ(s.RunningFraming().cameraDistance, 12.008f);
    EXPECT_FALSE(distance.IsLerping());

    // A gap of about 6 is far too wide to snap, so one step covers only part of it; the snap at
    // the end is what lets the distance equal 18.
    distance.AdjustCameraDistanceByFurthestCandleDistance(6.0f);
    s.c.Step();
    const float stepped = s.RunningFraming().cameraDistance;
    EXPECT_GT(stepped, 12.008f);
    EXPECT_LT(stepped, 18.0f);
    EXPECT_TRUE(distance.IsLerping());
    s.c.Simulate(5.0);
    EXPECT_FLOAT_EQ(s.RunningFraming().cameraDistance, 18.0f);
    EXPECT_FALSE(distance.IsLerping());
}

TEST(CameraTrackPoint, TrailsThePlayerAndEasesInItsForwardOffset) {
    CameraScene s;
    CameraTrackPoint& point = *s.Rig().trackPoint;
    s.c.Step();
    // The gap along z after the first frame is the baseline the point has to keep, however far the
    // player runs.
    const float firstDistance =
        point.GetTransform().Position().z - s.c.rig.player->GetTransform().Position().z;
    s.c.rig.movement->StartMovement();
    s.c.rig.movement->SetSpeed(10.0f);
    s.c.Simulate(1.0);
    const float playerZ = s.c.rig.player->GetTransform().Position().z;
    EXPECT_GT(playerZ, 5.0f);
    EXPECT_NEAR(point.GetTransform().Position().z, playerZ + firstDistance, 1e-3f);

    point.GetCloser();
    s.c.Simulate(point.cameraOffsetReachDuration / 2);
    // Only a value strictly between the ends is expected, so the test does not depend on the
    // tween's easing.
    const float half = point.ZOffset();
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, point.frontOffset);
    s.c.engine.SetTimeScale(0.0);
    s.c.Simulate(1.0);
    EXPECT_FLOAT_EQ(point.ZOffset(), half) << "a pause holds the tween";
    s.c.engine.SetTimeScale(1.0);
    // Half the tween was already done, so a full duration overruns its end; the offset must stop
    // at frontOffset and add to the trailing gap.
    s.c.Simulate(point.cameraOffsetReachDuration);
    EXPECT_FLOAT_EQ(point.ZOffset(), point.frontOffset);
    EXPECT_NEAR(point.GetTransform().Position().z,
                s.c.rig.player->GetTransform().Position().z + firstDistance + point.frontOffset, 1e-3f);
}

TEST(CameraRevolver, OrbitsOnTheRaisingCameraAndStopsWhereItStands) {
    CameraScene s;
    CameraRevolver& revolver = *s.Rig().revolver;
    revolver.revolvingPeriod = 4.0f;
    s.c.Simulate(0.5);
    revolver.StartRevolvingAroundPlayer();
    EXPECT_EQ(s.Priorities(), (std::vector<int>{10, 11, 10}));
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1. The orbit has to start from the main camera's present rotation.
    EXPECT_NEAR(
        glm::abs(glm::dot(revolver.GetTransform().Rotation(), s.Rig().mainCamera->GetTransform().Rotation())),
        1.0f, 1e-4f);
    // Drops the pitch and normalises, so the dot product of two headings is the cosine of the turn
    // between them: 0 for a quarter turn.
    auto heading = [&] {
        const glm::vec3 f = revolver.GetTransform().Forward();
        return glm::normalize(glm::vec2(f.x, f.z));
    };
    const glm::vec2 start = heading();
    s.c.Simulate(1.0);  // a quarter turn about Y
    EXPECT_NEAR(glm::dot(heading(), start), 0.0f, 0.05f);
    s.c.Simulate(4.0);  // endless: a full turn later it is a quarter round again, still going
    EXPECT_TRUE(revolver.IsRevolving());

    // Stopping must leave the rotation exactly as it was and hand the priority back to the running
    // camera.
    const glm::quat at = revolver.GetTransform().Rotation();
    revolver.StopRevolving();
    s.c.Step();
    EXPECT_FALSE(revolver.IsRevolving());
    EXPECT_EQ(revolver.GetTransform().Rotation(), at);
    EXPECT_EQ(s.Priorities(), (std::vector<int>{11, 10, 10}));
}

TEST(CameraRaiser, RaisesItsPointLinearly) {
    CameraScene s;
    CameraRaiser& raiser = *s.c.rig.raiserCamera;
    const float y = raiser.GetTransform().localPosition.y;
    raiser.RaiseCamera(2.0f, 1.0f);
    // Half of the 1 s raise gives half of the 2 units; the further 0.6 s overruns the end, where
    // the height must stay at y + 2.
    s.c.Simulate(0.5);
    EXPECT_NEAR(raiser.GetTransform().localPosition.y, y + 1.0f, 0.03f);
    s.c.Simulate(0.6);
    EXPECT_FLOAT_EQ(raiser.GetTransform().localPosition.y, y + 2.0f);
}

// While running, the character stands in the lower part of the view so the track ahead of it
// fills most of the screen, and the whole figure (feet to cap) stays in view, with the short
// chain's close camera and with the camera pulled back for a long chain alike.
TEST(CameraRig, RunFramesTheCharacterLowWithTheTrackAheadAtEveryCameraDistance) {
    for (const float pulledBack : {0.0f, 5.0f, 11.0f}) {
        SCOPED_TRACE(pulledBack);
        CameraScene s;
        s.c.platform.width = 540;  // the phone's portrait shape
        s.c.platform.height = 960;
        s.c.Step();
        s.c.rig.movement->StartMovement();
        s.c.rig.movement->SetSpeed(s.c.settings.initialPlayerSpeed);
        s.Rig().trackPoint->GetCloser();
        s.c.Simulate(0.2);
        // Sets the distance directly in place of a long chain, then leaves 1.8 s for the view to
        // settle before it is measured.
        s.RunningFraming().cameraDistance = s.Rig().trackPoint->baseCameraDistance + pulledBack;
        s.c.Simulate(1.8);
        const Camera& camera = *s.Rig().mainCamera;
        const float height = static_cast<float>(s.c.platform.Height());
        const glm::vec3 feet = s.c.rig.player->GetTransform().Position();
        // Screen y grows upwards here, so dividing by the height gives 0 at the bottom edge and 1
        // at the top.
        const float feetUp = camera.WorldToScreen(feet).y / height;
        const float capUp = camera.WorldToScreen(feet + glm::vec3(0, 2.0f, 0)).y / height;
        EXPECT_GT(feetUp, 0.05f);
        EXPECT_LT(feetUp, 0.2f);
        EXPECT_LT(capUp, 0.45f);
    }
}

struct Screen {
    int width, height;
};
constexpr Screen kScreens[] = {{540, 960}, {390, 844}};

// Fails unless every vertex drawn of the figure lies inside the screen, as `camera` sees it.
void ExpectWholeOnScreen(const Camera& camera, const Transform& figure, Screen screen,
                         const std::string& when) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    ForEachDrawnVertex(figure, [&](const glm::vec3& v) {
        const glm::vec2 p{camera.WorldToScreen(v)};
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    });
    ASSERT_LT(lo.x, hi.x) << "the figure is drawn";
    const std::string where = std::to_string(screen.width) + "x" + std::to_string(screen.height) + " " +
                              when + ": figure x " + std::to_string(lo.x) + ".." + std::to_string(hi.x) +
                              ", y " + std::to_string(lo.y) + ".." + std::to_string(hi.y);
    ASSERT_GE(lo.x, 0.0f) << where;
    ASSERT_LE(hi.x, static_cast<float>(screen.width)) << where;
    ASSERT_GE(lo.y, 0.0f) << where;
    ASSERT_LE(hi.y, static_cast<float>(screen.height)) << where;
}

// Steered as far as it goes, on a phone's screen and on a narrower one, the character stays whole
// in the picture with the chain at its shortest (the camera at its closest), and so it does while
// it swerves across the track faster than the camera's smoothing follows.
TEST(CameraRig, RunKeepsTheCharacterWholeInFrameAtTheTracksEdgesAndInASwerve) {
    for (const Screen screen : kScreens) {
        CameraScene s;
        s.c.platform.width = screen.width;
        s.c.platform.height = screen.height;
        s.c.Step();
        s.c.rig.movement->StartMovement();
        s.c.rig.movement->SetSpeed(s.c.settings.initialPlayerSpeed);
        s.Rig().trackPoint->GetCloser();
        Rigidbody& body = *s.c.rig.player->GetComponent<Rigidbody>();
        auto placeAt = [&](float x) {
            glm::vec3 p = body.Position();
            p.x = x;
            body.SetPosition(p);
        };
        auto expectWhole = [&](const std::string& when) {
            ExpectWholeOnScreen(*s.Rig().mainCamera, s.c.rig.player->GetTransform(), screen, when);
        };
        placeAt(s.c.settings.minPlayerX);
        s.c.Simulate(2.0);
        expectWhole("at the left edge");
        // Across at the character's full sideways speed, then held there.
        const float step = s.c.settings.playerHorizontalSpeed * static_cast<float>(s.c.frameTime);
        for (int frame = 0; frame < 45; ++frame) {
            placeAt(std::min(body.Position().x + step, s.c.settings.maxPlayerX));
            s.c.Step();
            expectWhole("frame " + std::to_string(frame) + " of the swerve right");
        }
    }
}

// From the finish to the win screen the camera swings to the wall and climbs with the money
// tower: the character stays whole in the picture all the way, on shipped levels the good bot
// ends beside the track's middle with a long chain (the camera pulled back), on both screens.
TEST(CameraRig, LevelEndKeepsTheCharacterWholeInFrameFromTheFinishToTheWinScreen) {
    for (const char* level : {"level_07", "level_08", "level_24"}) {
        for (const Screen screen : kScreens) {
            const auto text = ReadTextFile(std::string(WX_ASSETS_DIR) + "/levels/" + level + ".json");
            ASSERT_TRUE(text) << level;
            GameTestContext g(*text);
            g.platform.width = screen.width;
            g.platform.height = screen.height;
            Autoplay bot(BotKind::Good, 1);
            g.GetEngine().SetTickInputSource([&](InputState& in) { bot.Apply(g.GetEngine(), in, {}); });
            SessionManager& session = *g.Session();
            const PlayerMovementController& movement =
                *g.GetScene().FindObjectOfType<PlayerMovementController>();
            const CameraBrain& brain = *g.GetScene().FindObjectOfType<CameraBrain>();
            const VirtualCamera* running =
                g.GetScene().FindObjectOfType<VirtualCameraHandler>()->virtualCameras.at(0).Get();
            ASSERT_TRUE(g.Until([&] { return brain.LiveCamera() != running; }, 90))
                << level << " reaches the finish";
            const Camera& camera = *Camera::Main(g.GetScene());
            for (int frame = 0; session.GetOutcome() == SessionManager::Outcome::Running && frame < 450;
                 ++frame) {
                ExpectWholeOnScreen(
                    camera, movement.GetTransform(), screen,
                    std::string(level) + " frame " + std::to_string(frame) + " after the finish");
                if (HasFatalFailure()) return;
                g.Step();
            }
            EXPECT_EQ(session.GetOutcome(), SessionManager::Outcome::Completed) << level;
        }
    }
}

}  // namespace
}  // namespace wx::test
