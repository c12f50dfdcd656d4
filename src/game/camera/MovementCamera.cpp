/*
 * Switches the handler to camera 0 and looks up the virtual camera on its own object at each call.
 */
#include "game/camera/MovementCamera.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "game/camera/VirtualCameraHandler.h"

namespace wx {

void MovementCamera::ShowThisCamera() {
    if (cameraHandler) cameraHandler->ChangeCameraTo(0);
}

VirtualCamera* MovementCamera::GetVirtualCamera() const {
    return GetComponent<VirtualCamera>();
}

}  // namespace wx
