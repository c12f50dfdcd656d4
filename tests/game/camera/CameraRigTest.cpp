#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraFraming.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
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
#include "game/stack/PlayerMovementController.h"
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

    EXPECT_FLOAT_EQ(s.Rig().cameraHandler->ChangeCameraTo(1), s.Rig().brain->DefaultBlendDuration());
    EXPECT_EQ(s.Priorities(), (std::vector<int>{10, 11, 10}));
    s.c.Step();
    EXPECT_EQ(s.Rig().brain->LiveCamera(), s.Rig().raisingCamera);
    EXPECT_TRUE(s.Rig().brain->IsBlending());

    s.c.rig.raiserCamera->SwitchToHighScoreCamera();
    EXPECT_EQ(s.Priorities(), (std::vector<int>{10, 10, 11}));
    s.Rig().movementCamera->ShowThisCamera();
    EXPECT_EQ(s.Priorities(), (std::vector<int>{11, 10, 10}));
    s.Rig().cameraHandler->ChangeCameraTo(7);  // not in the list: every camera idles
    EXPECT_EQ(s.Priorities(), (std::vector<int>{10, 10, 10}));
}

TEST(CameraRig, SwitchingToTheLiveCameraChangesNothingVisible) {
    CameraScene s;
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
    shaker.intensity = 2.0f;
    shaker.time = 1.0f;
    s.c.Simulate(0.3);
    EXPECT_EQ(s.Noise(), 0.0f) << "still before the first shake";

    EventManager::OnCameraShake();
    EXPECT_FLOAT_EQ(s.Noise(), 2.0f);
    s.c.Simulate(0.5);
    EXPECT_NEAR(s.Noise(), 1.0f, 0.05f);

    EventManager::OnCameraShake();
    s.c.Step();
    EXPECT_NEAR(s.Noise(), 2.0f, 1e-4f);
    s.c.Simulate(0.7);  // 1.2 s after the first shake: only the second is still fading
    EXPECT_NEAR(s.Noise(), 0.6f, 0.05f);

    s.c.engine.SetTimeScale(0.0);
    s.c.Step();  // the gain set in a frame is that of the time reached by the frame before
    const float held = s.Noise();
    s.c.Simulate(1.0);
    EXPECT_FLOAT_EQ(s.Noise(), held);
    s.c.engine.SetTimeScale(1.0);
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
    distance.scaleVsDistanceCurve = [](float d) { return 12.0f + d; };
    distance.AdjustCameraDistanceByFurthestCandleDistance(0.008f);
    EXPECT_TRUE(distance.IsLerping());
    s.c.Step();
    EXPECT_FLOAT_EQ(s.RunningFraming().cameraDistance, 12.008f);
    EXPECT_FALSE(distance.IsLerping());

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
    const float half = point.ZOffset();
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, point.frontOffset);
    s.c.engine.SetTimeScale(0.0);
    s.c.Simulate(1.0);
    EXPECT_FLOAT_EQ(point.ZOffset(), half) << "a pause holds the tween";
    s.c.engine.SetTimeScale(1.0);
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
    EXPECT_NEAR(
        glm::abs(glm::dot(revolver.GetTransform().Rotation(), s.Rig().mainCamera->GetTransform().Rotation())),
        1.0f, 1e-4f);
    auto heading = [&] {
        const glm::vec3 f = revolver.GetTransform().Forward();
        return glm::normalize(glm::vec2(f.x, f.z));
    };
    const glm::vec2 start = heading();
    s.c.Simulate(1.0);  // a quarter turn about Y
    EXPECT_NEAR(glm::dot(heading(), start), 0.0f, 0.05f);
    s.c.Simulate(4.0);  // endless: a full turn later it is a quarter round again, still going
    EXPECT_TRUE(revolver.IsRevolving());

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
        s.RunningFraming().cameraDistance = s.Rig().trackPoint->baseCameraDistance + pulledBack;
        s.c.Simulate(1.8);
        const Camera& camera = *s.Rig().mainCamera;
        const float height = static_cast<float>(s.c.platform.Height());
        const glm::vec3 feet = s.c.rig.player->GetTransform().Position();
        const float feetUp = camera.WorldToScreen(feet).y / height;
        const float capUp = camera.WorldToScreen(feet + glm::vec3(0, 2.0f, 0)).y / height;
        EXPECT_GT(feetUp, 0.05f);
        EXPECT_LT(feetUp, 0.2f);
        EXPECT_LT(capUp, 0.45f);
    }
}

// Steered as far as it goes, on a phone's screen and on a narrower one, the character stays whole
// in the picture with the chain at its shortest (the camera at its closest), and so it does while
// it swerves across the track faster than the camera's smoothing follows.
TEST(CameraRig, RunKeepsTheCharacterWholeInFrameAtTheTracksEdgesAndInASwerve) {
    struct Screen {
        int width, height;
    };
    for (const Screen screen : {Screen{540, 960}, Screen{390, 844}}) {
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
            // The figure's outline as the camera sees it: every vertex drawn.
            glm::vec2 lo(1e9f), hi(-1e9f);
            ForEachDrawnVertex(s.c.rig.player->GetTransform(), [&](const glm::vec3& v) {
                const glm::vec2 p{s.Rig().mainCamera->WorldToScreen(v)};
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            });
            ASSERT_LT(lo.x, hi.x) << "the figure is drawn";
            const std::string where = std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                                      " " + when + ": figure " + std::to_string(lo.x) + ".." +
                                      std::to_string(hi.x);
            ASSERT_GE(lo.x, 0.0f) << where;
            ASSERT_LE(hi.x, static_cast<float>(screen.width)) << where;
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

}  // namespace
}  // namespace wx::test
