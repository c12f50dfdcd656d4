/*
 * Switches cameras in two steps, lowering every listed one and then raising the wanted one, so no
 * listed camera keeps live priority from an earlier choice.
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
    // The initial camera has to be in virtualCameras too: LowerAll reaches the listed ones alone,
    // so an unlisted one would stay at 11 after a switch.
    if (VirtualCamera* camera = initialCamera.Get()) camera->priority = kLivePriority;
}

float VirtualCameraHandler::ChangeCameraTo(int cameraToSwitchIndex) {
    LowerAll();
    if (cameraToSwitchIndex >= 0 && static_cast<size_t>(cameraToSwitchIndex) < virtualCameras.size())
        if (VirtualCamera* camera = virtualCameras[static_cast<size_t>(cameraToSwitchIndex)].Get())
            camera->priority = kLivePriority;
    const CameraBrain* b = brain.Get();
    return b ? b->DefaultBlendDuration() : 0.0f;
}

void VirtualCameraHandler::LowerAll() {
    for (const Ref<VirtualCamera>& link : virtualCameras)
        if (VirtualCamera* camera = link.Get()) camera->priority = kIdlePriority;
}

}  // namespace wx
