/*
 * Switches cameras by rewriting priorities: each change first lowers the whole list, then raises
 * at most one entry, so two listed cameras never share the top value.
 */
#include "game/camera/VirtualCameraHandler.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"

namespace wx {

namespace {
constexpr int kIdlePriority = 10;
constexpr int kLivePriority = 11;
}  // namespace

void VirtualCameraHandler::OnStart() {
    LowerAll();
    // This camera belongs in the list too: LowerAll walks nothing else, so one outside it would
    // stay at 11 after a switch.
    if (initialCamera) initialCamera->priority = kLivePriority;
}

float VirtualCameraHandler::ChangeCameraTo(int cameraToSwitchIndex) {
    LowerAll();
    if (cameraToSwitchIndex >= 0 && static_cast<size_t>(cameraToSwitchIndex) < virtualCameras.size())
        if (VirtualCamera* camera = virtualCameras[static_cast<size_t>(cameraToSwitchIndex)])
            camera->priority = kLivePriority;
    return brain ? brain->DefaultBlendDuration() : 0.0f;
}

void VirtualCameraHandler::LowerAll() {
    for (VirtualCamera* camera : virtualCameras)
        if (camera) camera->priority = kIdlePriority;
}

}  // namespace wx
