#pragma once
// The point the running camera frames. It trails the player: X follows smoothly (scaled by
// cameraXSensitivity, never more than maxSideLag from the player's X), Y stays put, Z is locked to the player
// plus the distance it started at plus a forward offset that GetCloser eases in when the run starts. The
// offset grows with the running camera's distance beyond baseCameraDistance (leadPerCameraDistance a unit),
// so a camera pulled back for a long chain still frames the character low with the track ahead above it.
// Moves in the physics step, as the player does, so the two never drift apart between frames.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace wx {

class CameraFraming;
class Transform;

class CameraTrackPoint : public Component {
public:
    TransformRef player;                     ///< trailed from the first frame on
    float cameraSmoothTime = 0.25f;          ///< seconds, smoothing of the sideways follow
    float cameraXSensitivity = 1.0f;         ///< factor on the player's X
    float maxSideLag = 1e9f;                 ///< furthest the point trails the player sideways, world units
    float cameraOffsetReachDuration = 1.0f;  ///< seconds to ease the forward offset in
    float frontOffset = 0.0f;                ///< forward offset while running, world units
    Ref<CameraFraming> framing;              ///< the running camera's; its distance widens the offset
    float baseCameraDistance = 0.0f;         ///< distance at which the offset is frontOffset
    float leadPerCameraDistance = 0.0f;      ///< extra offset per unit of distance beyond the base

    /// Eases the forward offset from where it is to frontOffset.
    void GetCloser();
    float ZOffset() const { return _zOffset; }
    /// The forward offset in use: the eased one plus its share of the camera's pull-back.
    float Lead() const;

protected:
    void OnStart() override;
    void OnFixedUpdate() override;

private:
    float _zOffset = 0.0f;
    glm::vec3 _cameraVelocity{0.0f};
    TransformRef _followTarget;
    glm::vec3 _firstDistance{0.0f};
};

}  // namespace wx
