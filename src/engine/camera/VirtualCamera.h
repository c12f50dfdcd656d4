#pragma once
// A candidate view for the rendering camera. It does nothing on its own: the CameraBrain picks
// the live one by priority and computes its pose in the brain's late pass, after the game has
// moved the targets. The pose starts from this object's transform (so a parent or a tween can
// carry the camera, e.g. an orbit rig), turns towards `lookAt` when set, is placed by a
// CameraFraming on the same object when `follow` is set, and is shaken by a CameraNoise.

#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace wx {

class CameraBrain;

class VirtualCamera : public Component {
public:
    int priority = 10;    ///< the highest among active virtual cameras is live
    TransformRef follow;  ///< the point the framing component keeps on screen; none: own position
    TransformRef lookAt;  ///< the point the camera turns to; none: own rotation
    float fov = 60.0f;    ///< vertical field of view, degrees

    /// The pose of the last brain pass that computed this camera (live or blending out).
    const CameraPose& State() const { return _state; }

private:
    friend class CameraBrain;
    /// Computes this frame's pose; dt in scaled seconds, aspect = width / height of the view.
    /// A second call in the same frame returns the same pose.
    const CameraPose& UpdateState(float dt, float aspect);

    CameraPose _state;
    glm::vec3 _framedPosition{0.0f};  // before noise, so shake never feeds back into the aim
    bool _hasState = false;
    uint64_t _stateFrame = 0;
    // Kept by the brain to tell when this camera was activated or raised.
    uint64_t _seenPass = 0;
    int _seenPriority = 0;
    uint64_t _raisedStamp = 0;
};

}  // namespace wx
