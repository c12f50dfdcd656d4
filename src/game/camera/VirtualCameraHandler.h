#pragma once
// Chooses the live virtual camera by priority: every listed camera sits at 10 and the wanted one
// at 11; the brain on the rendering camera blends between them.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace wx {

class CameraBrain;
class VirtualCamera;

class VirtualCameraHandler : public Component {
public:
    Ref<CameraBrain> brain;            ///< gives the default blend duration
    Ref<VirtualCamera> initialCamera;  ///< live when the level starts
    /// 0 running, 1 raising (level end, orbit), 2 high score. Borrowed; they live with the scene.
    std::vector<Ref<VirtualCamera>> virtualCameras;

    /// Makes the camera at the index the live one; returns the brain's default blend in seconds
    /// (0 without a brain). An index outside the list only lowers every camera to 10.
    float ChangeCameraTo(int cameraToSwitchIndex);

protected:
    void OnStart() override;

private:
    void LowerAll();
};

}  // namespace wx
