#pragma once
// Names the running camera: sits on virtual camera 0, whose framing the distance controller drives.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wx {

class VirtualCameraHandler;
class VirtualCamera;

class MovementCamera : public Component {
public:
    Ref<VirtualCameraHandler> cameraHandler;

    /// The running camera becomes the live one.
    void ShowThisCamera();
    /// The virtual camera on this object, or nullptr.
    VirtualCamera* GetVirtualCamera() const;
};

}  // namespace wx
