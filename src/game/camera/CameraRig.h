#pragma once
// The level scene's cameras, built in code: the rendering camera with the brain, and the three
// virtual cameras in their fixed order (0 running, 1 raising, 2 high score) with the components
// that switch and shape them.

#include <glm/vec3.hpp>

namespace wx {

class Scene;
class Transform;
struct GameSettings;
class Camera;
class CameraBrain;
class VirtualCamera;
class VirtualCameraHandler;
class MovementCamera;
class CameraRevolver;
class CameraTrackPoint;
class CameraShaker;
class CameraDistanceController;

struct CameraRig {
    Camera* mainCamera = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCameraHandler* cameraHandler = nullptr;
    VirtualCamera* runningCamera = nullptr;    ///< 0: frames the track point
    VirtualCamera* raisingCamera = nullptr;    ///< 1: frames the money tower's top, child of the revolver
    VirtualCamera* highScoreCamera = nullptr;  ///< 2: frames the high-score marker
    MovementCamera* movementCamera = nullptr;
    CameraRevolver* revolver = nullptr;
    CameraTrackPoint* trackPoint = nullptr;
    CameraShaker* shaker = nullptr;
};

/// Builds the cameras around the player. The level end's follow targets of cameras 1 and 2 are
/// set by the caller once the wall exists. Hooks run in creation order, so build this after the
/// player's movement (the track point trails it) and before anything that reads the final view.
CameraRig BuildCameraRig(Scene& scene, GameSettings& settings, Transform& player,
                         CameraDistanceController& distance);

}  // namespace wx
