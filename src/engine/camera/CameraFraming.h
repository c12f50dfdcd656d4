#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wx {

/// Body of a VirtualCamera: keeps the camera's orientation and places it so that the follow target
/// sits at (screenX, screenY) of the view, cameraDistance world units along the camera's forward.
class CameraFraming : public Component {
public:
    float cameraDistance = 10.0f;  ///< world units from the camera to the target along the view axis
    float screenX = 0.5f;          ///< where the target appears across the view: 0 left … 1 right
    float screenY = 0.5f;          ///< where the target appears up the view: 0 bottom … 1 top
    float damping = 0.0f;          ///< smoothing time of the camera's move, seconds; 0 follows at once

    /// The camera position that frames `target` exactly, for a camera with this rotation, vertical
    /// field of view (degrees) and aspect (width / height).
    glm::vec3 FramedPosition(const glm::vec3& target, const glm::quat& rotation, float fovY,
                             float aspect) const;

private:
    friend class VirtualCamera;
    /// This frame's position: the framed one, approached with damping unless `snap`.
    glm::vec3 Place(const glm::vec3& target, const glm::quat& rotation, float fovY, float aspect, float dt,
                    bool snap);

    glm::vec3 _position{0.0f};
    glm::vec3 _velocity{0.0f};
};

}  // namespace wx
