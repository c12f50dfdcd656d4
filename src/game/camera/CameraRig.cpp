#include "game/camera/CameraRig.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraFraming.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/render/CameraProjection.h"
#include "game/camera/CameraDistanceController.h"
#include "game/camera/CameraRevolver.h"
#include "game/camera/CameraShaker.h"
#include "game/camera/CameraTrackPoint.h"
#include "game/camera/MovementCamera.h"
#include "game/camera/VirtualCameraHandler.h"
#include "game/core/GameSettings.h"
#include "game/core/Tags.h"

#include <cmath>

namespace wx {

namespace {

constexpr float kFov = 55.0f;
constexpr float kRunPitch = 38.0f;       // degrees down from the horizontal
constexpr float kLevelEndPitch = 24.0f;  // a near face-on view of the wall
constexpr float kLevelEndDistance = 15.0f;
constexpr float kLevelEndScreenY = 0.42f;     // the target a little low: more of the wall above it
constexpr float kTrackPointStartLead = 5.0f;  // how far ahead of the character the camera looks at the start

glm::quat PitchedDown(float degrees) {
    CameraProjection look;
    const float r = glm::radians(degrees);
    look.LookAt(glm::vec3(0.0f), {0.0f, -std::sin(r), std::cos(r)});
    return look.rotation;
}

VirtualCamera& AddVirtualCamera(SceneObject& o, float distance, float screenY, float damping) {
    auto& camera = o.AddComponent<VirtualCamera>();
    camera.fov = kFov;
    auto& framing = o.AddComponent<CameraFraming>();
    framing.cameraDistance = distance;
    framing.screenY = screenY;
    framing.damping = damping;
    return camera;
}

}  // namespace

CameraRig BuildCameraRig(Scene& scene, GameSettings& settings, Transform& player,
                         CameraDistanceController& distance) {
    CameraRig rig;
    const glm::vec3 p = player.Position();

    SceneObject& point = scene.Create("CameraTrackPoint");
    point.GetTransform().localPosition = {p.x, 0.0f, p.z + kTrackPointStartLead};
    rig.trackPoint = &point.AddComponent<CameraTrackPoint>();
    rig.trackPoint->player = &player;
    rig.trackPoint->cameraSmoothTime = 0.25f;
    // Close to the character with a short chain, the camera must follow nearly all of a swerve,
    // and keep up with a quick one, to keep the figure whole on a narrow phone.
    rig.trackPoint->cameraXSensitivity = 0.9f;
    rig.trackPoint->maxSideLag = 0.15f;
    rig.trackPoint->cameraOffsetReachDuration = 1.0f;
    rig.trackPoint->frontOffset =
        2.25f;  // the run looks further ahead: the character low, the track above it

    SceneObject& running = scene.Create("RunningCamera");
    running.GetTransform().localRotation = PitchedDown(kRunPitch);
    const float startDistance = distance.scaleVsDistanceCurve ? distance.scaleVsDistanceCurve(0.0f) : 11.0f;
    rig.runningCamera = &AddVirtualCamera(running, startDistance, settings.cameraScreenY, 0.0f);
    rig.runningCamera->follow = &point.GetTransform();
    // The character's feet stay near the same height on screen at any camera distance when the
    // whole lead (start distance plus offset) grows in proportion to the distance.
    rig.trackPoint->framing = running.GetComponent<CameraFraming>();
    rig.trackPoint->baseCameraDistance = startDistance;
    rig.trackPoint->leadPerCameraDistance =
        (kTrackPointStartLead + rig.trackPoint->frontOffset) / startDistance;
    auto& noise = running.AddComponent<CameraNoise>();
    noise.amplitudeGain = 0.0f;
    rig.movementCamera = &running.AddComponent<MovementCamera>();
    rig.shaker = &running.AddComponent<CameraShaker>();
    rig.shaker->virtualCamera = rig.runningCamera;
    rig.shaker->intensity = 2.5f;
    rig.shaker->time = 0.35f;
    distance.movementCamera = rig.movementCamera;

    // Camera 1 rides on the revolver, which only turns: the framing keeps the target in view
    // from whatever way the revolver faces.
    SceneObject& revolver = scene.Create("CameraRevolver");
    revolver.GetTransform().localRotation = PitchedDown(kLevelEndPitch);
    rig.revolver = &revolver.AddComponent<CameraRevolver>();
    rig.revolver->revolvingPeriod = 8.0f;
    SceneObject& raising = scene.Create("RaisingCamera", &revolver.GetTransform());
    rig.raisingCamera = &AddVirtualCamera(raising, kLevelEndDistance, kLevelEndScreenY, 0.3f);

    SceneObject& highScore = scene.Create("HighScoreCamera");
    highScore.GetTransform().localRotation = PitchedDown(kLevelEndPitch);
    rig.highScoreCamera = &AddVirtualCamera(highScore, kLevelEndDistance, kLevelEndScreenY, 0.0f);

    SceneObject& cameraObject = scene.Create("Main Camera");
    cameraObject.SetTag(tags::kMainCamera);
    rig.mainCamera = &cameraObject.AddComponent<Camera>();
    rig.mainCamera->fovY = kFov;
    rig.brain = &cameraObject.AddComponent<CameraBrain>();
    rig.brain->defaultBlendDuration = 1.0f;

    SceneObject& handler = scene.Create("VirtualCameraHandler");
    rig.cameraHandler = &handler.AddComponent<VirtualCameraHandler>();
    rig.cameraHandler->brain = rig.brain;
    rig.cameraHandler->virtualCameras = {rig.runningCamera, rig.raisingCamera, rig.highScoreCamera};
    rig.cameraHandler->initialCamera = rig.runningCamera;
    rig.movementCamera->cameraHandler = rig.cameraHandler;
    rig.revolver->cameraHandler = rig.cameraHandler;
    // Live from the first frame, before the handler's first-active pass has run.
    for (VirtualCamera* camera : {rig.runningCamera, rig.raisingCamera, rig.highScoreCamera})
        camera->priority = 10;
    rig.runningCamera->priority = 11;
    return rig;
}

}  // namespace wx
