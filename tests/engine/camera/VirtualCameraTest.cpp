/*
 * Checks how a brain picks among virtual cameras and drives the rendering camera, and how framing,
 * look-at and noise shape the pose it gets. The tests build a CameraRig, change priorities,
 * targets or time scale, advance frames through its context, and then read the rendering camera's
 * transform or the brain's output. Changes show only after a step, so a change is followed by Step
 * or Simulate before the pose is checked. Settled, held and repeated poses are mostly compared
 * exactly, while poses in mid-blend or under damping are held to ranges that leave the curve free.
 */
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraFraming.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Tags.h"
#include "engine/graphics/Camera.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wx {
namespace {

// A rendering camera with a brain, and helpers to add virtual cameras around it.
class CameraRig {
public:
    // The tag lets Camera::Main find this camera. The one-second blend is what the Simulate times
    // in the tests are measured against, so changing it shifts which of them land inside a blend.
    CameraRig() {
        SceneObject& o = GetScene().Create("Main Camera");
        o.SetTag(tags::kMainCamera);
        camera = &o.AddComponent<Camera>();
        brain = &o.AddComponent<CameraBrain>();
        brain->defaultBlendDuration = 1.0f;
    }
    Scene& GetScene() { return ctx.GetScene(); }
    // Priority and fov are set after the component is added, so a new camera exists for a moment
    // with its default values; no frame runs in between.
    VirtualCamera& AddCamera(const glm::vec3& position, const glm::vec3& euler, int priority,
                             float fov = 60.0f, Transform* parent = nullptr) {
        SceneObject& o = GetScene().Create("Virtual Camera", parent);
        o.GetTransform().localPosition = position;
        o.GetTransform().SetLocalEulerAngles(euler);
        auto& cam = o.AddComponent<VirtualCamera>();
        cam.priority = priority;
        cam.fov = fov;
        return cam;
    }
    Transform& AddPoint(const glm::vec3& position) {
        Transform& t = GetScene().Create("Point").GetTransform();
        t.localPosition = position;
        return t;
    }
    /// A camera pitched down at a follow target, framed by a CameraFraming.
    VirtualCamera& AddFramedCamera(Transform& target, float screenY = 0.35f, float distance = 10.0f) {
        // The position is only a placeholder, since the framing works out where the camera stands
        // from the target, the 30 degree pitch and the distance.
        VirtualCamera& cam = AddCamera({0, 0, 0}, {30, 0, 0}, 10, 55.0f);
        cam.follow = &target;
        auto& framing = cam.Object().AddComponent<CameraFraming>();
        framing.screenY = screenY;
        framing.cameraDistance = distance;
        return cam;
    }
    glm::vec3 Position() const { return camera->GetTransform().Position(); }
    glm::quat Rotation() const { return camera->GetTransform().Rotation(); }

    // The context owns the scene, and the two pointers below point into it, so they are good only
    // as long as the rig lives.
    test::SceneTestContext ctx;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

// Compares bit for bit, with no tolerance, so it suits a pose that is copied through or held
// still, not one in mid-blend.
void ExpectSamePose(const CameraRig& rig, const CameraPose& pose) {
    EXPECT_EQ(rig.Position(), pose.position);
    EXPECT_EQ(rig.Rotation(), pose.rotation);
    EXPECT_EQ(rig.camera->fovY, pose.fov);
}

// The angle in degrees of the rotation that leads from a to b. The sign of the quaternions counts:
// the same rotation stored with opposite signs reads as about 360, not 0.
float Angle(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(glm::angle(glm::inverse(a) * b));
}

TEST(CameraBrain, HighestPriorityIsLiveAndSwitchesBlendOverTheDefaultDuration) {
    CameraRig rig;
    VirtualCamera& a = rig.AddCamera({0, 2, 0}, {10, 0, 0}, 11, 50.0f);
    VirtualCamera& b = rig.AddCamera({10, 2, 0}, {10, 90, 0}, 10, 70.0f);
    rig.ctx.Step();
    EXPECT_EQ(rig.brain->LiveCamera(), &a);
    EXPECT_FALSE(rig.brain->IsBlending());
    ExpectSamePose(rig, {a.GetTransform().Position(), a.GetTransform().Rotation(), 50.0f});

    // Half of the one-second blend is done after this. An even mix would give x = 5 and fov = 60;
    // the bounds of 2 to 8 and 54 to 66 allow for easing but rule out a cut or a blend that has
    // not begun.
    b.priority = 12;
    rig.ctx.Simulate(0.5);
    EXPECT_EQ(rig.brain->LiveCamera(), &b);
    ASSERT_TRUE(rig.brain->IsBlending());
    EXPECT_GT(rig.Position().x, 2.0f);
    EXPECT_LT(rig.Position().x, 8.0f);
    EXPECT_GT(rig.camera->fovY, 54.0f);
    EXPECT_LT(rig.camera->fovY, 66.0f);
    // The two part angles add up to the whole turn only when the rotation lies on the shortest arc
    // between the two cameras; a detour would make the sum larger.
    const float turn = Angle(a.GetTransform().Rotation(), b.GetTransform().Rotation());
    EXPECT_NEAR(Angle(a.GetTransform().Rotation(), rig.Rotation()) +
                    Angle(rig.Rotation(), b.GetTransform().Rotation()),
                turn, 0.1f);
    // The sum alone would also hold for a rotation still resting at a, so this asks for real
    // progress.
    EXPECT_GT(Angle(a.GetTransform().Rotation(), rig.Rotation()), 0.2f * turn);

    // Both ends keep moving during the blend, and it heads for where the new camera is now.
    a.GetTransform().localPosition = {0, 2, -10};
    b.GetTransform().localPosition = {20, 2, 0};
    // With both z values at 0 before, a z below -2 can only come from the outgoing camera's new
    // place. Half way to the old x of 10 would be about 5, so passing 8 shows the blend heading
    // for 20.
    rig.ctx.Step();
    EXPECT_LT(rig.Position().z, -2.0f);
    EXPECT_GT(rig.Position().x, 8.0f);
    // About 0.85 s plus one frame have now passed, still short of 1 s; the next 0.2 s carries it
    // over the end.
    rig.ctx.Simulate(0.35);
    EXPECT_TRUE(rig.brain->IsBlending());
    rig.ctx.Simulate(0.2);
    EXPECT_FALSE(rig.brain->IsBlending());
    ExpectSamePose(rig, {{20, 2, 0}, b.GetTransform().Rotation(), 70.0f});
    EXPECT_EQ(rig.brain->DefaultBlendDuration(), 1.0f);
}

TEST(CameraBrain, ChoosesByPriorityThenByLatestActivationOrRaise) {
    struct Case {
        std::string name;
        std::function<void(CameraRig&, VirtualCamera& live, VirtualCamera& other)> change;
        bool otherGoesLive;
    };
    // Both cameras start at priority 10. A change may step the rig itself when an intermediate
    // state has to last a frame, and the test steps once more after it.
    const std::vector<Case> cases = {
        {"other raised above", [](CameraRig&, VirtualCamera&, VirtualCamera& o) { o.priority = 11; }, true},
        {"switch to the live camera",
         [](CameraRig&, VirtualCamera& l, VirtualCamera& o) {
             // The live camera ends at 11 against 10. The passing tie at 10 lies between two
             // frames and must not start a blend.
             o.priority = 10;
             l.priority = 10;
             l.priority = 11;
         },
         false},
        {"other raised back to a tie",
         [](CameraRig& rig, VirtualCamera&, VirtualCamera& o) {
             // The step makes the drop to 9 last a frame, so returning to 10 is a real raise, and
             // the latest raise wins the tie.
             o.priority = 9;
             rig.ctx.Step();
             o.priority = 10;
         },
         true},
        {"other reactivated at a tie",
         [](CameraRig& rig, VirtualCamera&, VirtualCamera& o) {
             o.Object().SetActive(false);
             rig.ctx.Step();
             o.Object().SetActive(true);
         },
         true},
        {"lower other reactivated",
         [](CameraRig& rig, VirtualCamera&, VirtualCamera& o) {
             // Being the latest to activate only breaks ties: at 9 against 10 the other camera
             // stays out.
             o.priority = 9;
             o.Object().SetActive(false);
             rig.ctx.Step();
             o.Object().SetActive(true);
         },
         false},
        {"live deactivated",
         [](CameraRig&, VirtualCamera& l, VirtualCamera&) { l.Object().SetActive(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        VirtualCamera& a = rig.AddCamera({-3, 2, 0}, {10, 20, 0}, 10, 50.0f);
        VirtualCamera& b = rig.AddCamera({3, 4, 1}, {25, -20, 0}, 10, 65.0f);
        rig.ctx.Step(3);
        // Asked of the brain rather than assumed, so the cases do not depend on which of two equal
        // cameras wins at the start.
        VirtualCamera* live = rig.brain->LiveCamera();
        ASSERT_NE(live, nullptr);
        VirtualCamera& other = live == &a ? b : a;
        const CameraPose before = rig.brain->Output();

        c.change(rig, *live, other);
        rig.ctx.Step();
        if (c.otherGoesLive) {
            EXPECT_EQ(rig.brain->LiveCamera(), &other);
            EXPECT_TRUE(rig.brain->IsBlending());
        } else {
            EXPECT_EQ(rig.brain->LiveCamera(), live);
            EXPECT_FALSE(rig.brain->IsBlending());
            ExpectSamePose(rig, before);
        }
    }
}

TEST(CameraBrain, TimeScaleZeroHoldsABlend) {
    CameraRig rig;
    rig.AddCamera({0, 2, 0}, {10, 0, 0}, 11);
    VirtualCamera& b = rig.AddCamera({10, 2, 0}, {10, 90, 0}, 10, 40.0f);
    rig.ctx.Step();
    b.priority = 12;
    rig.ctx.Simulate(0.3);
    rig.ctx.engine.SetTimeScale(0);
    const CameraPose held = rig.brain->Output();
    const float progress = rig.brain->BlendProgress();
    // Twice the blend's length, so a blend running on unscaled time would have finished here.
    rig.ctx.Simulate(2.0);
    EXPECT_TRUE(rig.brain->IsBlending());
    EXPECT_EQ(rig.brain->BlendProgress(), progress);
    ExpectSamePose(rig, held);

    rig.ctx.engine.SetTimeScale(1);
    // 0.3 s before the hold plus 0.8 s makes 1.1 s, past the end. A blend that started over on
    // resuming would still be running at 0.8 s.
    rig.ctx.Simulate(0.8);
    EXPECT_FALSE(rig.brain->IsBlending());
    ExpectSamePose(rig, {{10, 2, 0}, b.GetTransform().Rotation(), 40.0f});
}

TEST(CameraFraming, PutsTheFollowTargetAtTheScreenPointAndDistance) {
    struct Case {
        float screenX, screenY, distance;
    };
    for (const Case& c : {Case{0.5f, 0.25f, 12.0f}, Case{0.5f, 0.7f, 8.0f}, Case{0.3f, 0.5f, 10.0f}}) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screenX << ", " << c.screenY);
        CameraRig rig;
        Transform& target = rig.AddPoint({1.5f, 0, 20});
        VirtualCamera& cam = rig.AddFramedCamera(target, c.screenY, c.distance);
        // Set before the first step, so no frame is framed with the default screenX.
        cam.Object().GetComponent<CameraFraming>()->screenX = c.screenX;
        // The jump to the second point has to be caught up in a single step, as damping is left at
        // its default here.
        for (const glm::vec3& p : {glm::vec3(1.5f, 0, 20), glm::vec3(-2, 0.5f, 35)}) {
            target.localPosition = p;
            rig.ctx.Step();
            // Screen points are fractions of a 1080 by 1920 view: screenY 0.25 is expected at
            // pixel 480 and screenX 0.3 at 324. The z is the depth in front of the camera, which
            // must equal the framing distance.
            const glm::vec3 s = Camera::Main(rig.GetScene())->WorldToScreen(p);
            EXPECT_NEAR(s.x, c.screenX * 1080.0f, 0.05f);
            EXPECT_NEAR(s.y, c.screenY * 1920.0f, 0.05f);
            EXPECT_NEAR(s.z, c.distance, 1e-4f);
            // Framing slides the camera and leaves its rotation alone, even for an off-centre
            // point.
            EXPECT_LT(Angle(rig.Rotation(), cam.GetTransform().Rotation()), 1e-3f);
        }
    }
}

TEST(CameraFraming, DampingTrailsTheTargetThenSettles) {
    CameraRig rig;
    Transform& target = rig.AddPoint({0, 0, 0});
    VirtualCamera& cam = rig.AddFramedCamera(target, 0.4f, 10.0f);
    cam.Object().GetComponent<CameraFraming>()->damping = 0.3f;
    rig.ctx.Step();  // the first pose is placed without damping
    EXPECT_NEAR(rig.camera->WorldToScreen(target.Position()).z, 10.0f, 1e-4f);

    // With the camera pitched 30 degrees, moving the target 6 along z adds 6 * cos(30), about 5.2,
    // to its depth. An undamped camera would read 10 and an unmoved one 15.2, so above 13 means it
    // has made up less than half.
    target.localPosition = {0, 0, 6};
    rig.ctx.Step();
    const float lagging = rig.camera->WorldToScreen(target.Position()).z;
    EXPECT_GT(lagging, 13.0f);
    rig.ctx.Simulate(0.3);
    EXPECT_LT(rig.camera->WorldToScreen(target.Position()).z, lagging);
    // Ten times the damping value, long enough for the remaining lag to fall below the tolerance.
    rig.ctx.Simulate(3.0);
    const glm::vec3 s = rig.camera->WorldToScreen(target.Position());
    EXPECT_NEAR(s.z, 10.0f, 1e-3f);
    EXPECT_NEAR(s.y, 0.4f * 1920.0f, 0.05f);
}

TEST(VirtualCamera, WithoutFollowKeepsItsTransformAndTurnsToLookAt) {
    CameraRig rig;
    Transform& player = rig.AddPoint({1, 0, 10});
    Transform& orbit = rig.AddPoint({1, 0, 10});
    // The orbit point sits where the player is, so yawing it swings the child camera around the
    // player, 8 away and 3 up, while its own local rotation stays unchanged.
    VirtualCamera& cam = rig.AddCamera({0, 3, -8}, {0, 0, 0}, 10, 60.0f, &orbit);
    cam.lookAt = &player;
    for (float yaw : {0.0f, 90.0f, 250.0f}) {
        orbit.SetLocalEulerAngles({0, yaw, 0});
        rig.ctx.Step();
        EXPECT_LT(glm::distance(rig.Position(), cam.GetTransform().Position()), 1e-5f);
        const glm::vec3 s = rig.camera->WorldToScreen(player.Position());
        // The centre of the 1080 by 1920 view, so the camera looks straight at the player.
        EXPECT_NEAR(s.x, 540.0f, 0.05f);
        EXPECT_NEAR(s.y, 960.0f, 0.05f);
    }
    // A look-at target that is destroyed reads as missing: the camera keeps its own rotation.
    rig.GetScene().Destroy(player.Owner());
    // Destruction takes effect at the end of a frame, so the first step removes the target and the
    // second poses the camera without it.
    rig.ctx.Step(2);
    EXPECT_FALSE(cam.lookAt);
    EXPECT_LT(Angle(rig.Rotation(), cam.GetTransform().Rotation()), 1e-3f);
}

// The pose after `frames` frames of a framed camera following a moving point, with a CameraNoise of
// the given gain (none: no noise component at all).
CameraPose FramedRun(std::optional<float> gain, int frames, CameraRig& rig) {
    // Adds its own target and camera, so each run needs a fresh rig. The caller keeps the rig and
    // can carry on from the last frame.
    Transform& target = rig.AddPoint({0, 0, 0});
    VirtualCamera& cam = rig.AddFramedCamera(target);
    if (gain) cam.Object().AddComponent<CameraNoise>().amplitudeGain = *gain;
    for (int i = 0; i < frames; ++i) {
        target.localPosition.z += 0.2f;
        target.localPosition.x = 0.5f * std::sin(0.1f * static_cast<float>(i));
        rig.ctx.Step();
    }
    return rig.brain->Output();
}

TEST(CameraNoise, GainZeroIsStillAndAPositiveGainShakesRepeatably) {
    CameraRig plain, silent, shaken, again;
    const CameraPose framed = FramedRun(std::nullopt, 40, plain);
    const CameraPose quiet = FramedRun(0.0f, 40, silent);
    // Exact equality: a gain of zero has to leave no trace, not just a shake too small to see.
    EXPECT_EQ(quiet.position, framed.position);
    EXPECT_EQ(quiet.rotation, framed.rotation);

    const CameraPose shake = FramedRun(1.0f, 40, shaken);
    const float moved = glm::distance(shake.position, framed.position);
    EXPECT_GT(moved, 1e-3f);
    EXPECT_LT(moved, 0.5f);
    EXPECT_GT(Angle(shake.rotation, framed.rotation), 1e-3f);
    EXPECT_LT(Angle(shake.rotation, framed.rotation), 3.0f);
    // A new rig run for the same frames must give the same bits, so the shake cannot hang on the
    // wall clock or on state shared between rigs.
    const CameraPose repeat = FramedRun(1.0f, 40, again);
    EXPECT_EQ(repeat.position, shake.position);
    EXPECT_EQ(repeat.rotation, shake.rotation);

    // Paused, the shake stands still.
    shaken.ctx.engine.SetTimeScale(0);
    // The target no longer moves once FramedRun has returned, so any change in pose here would
    // come from the noise.
    shaken.ctx.Step(10);
    ExpectSamePose(shaken, shake);
}

}  // namespace
}  // namespace wx
