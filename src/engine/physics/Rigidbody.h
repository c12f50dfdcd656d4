#pragma once
// A body the physics world moves. Game code mostly writes its pose directly: SetPosition /
// SetRotation at once, MovePosition / MoveRotation at the start of the next physics step (the last
// call before the step wins). Dynamic bodies (not kinematic) also move by their velocity and
// gravity and are stopped by solid colliders; kinematic bodies move only when written.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wx {

class Rigidbody : public Component {
public:
    glm::vec3 velocity{0.0f};         ///< world units per second (dynamic bodies)
    glm::vec3 angularVelocity{0.0f};  ///< radians per second about world axes (dynamic bodies)
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0.0f;                 ///< per second, slows velocity
    float angularDrag = 0.05f;         ///< per second, slows angularVelocity
    glm::bvec3 freezePosition{false};  ///< world axes the physics world never moves the body along
    bool freezeRotation = false;       ///< angular velocity is ignored

    /// World pose of the body's object.
    glm::vec3 Position() const { return Object().GetTransform().Position(); }
    glm::quat Rotation() const { return Object().GetTransform().Rotation(); }
    /// Moves the body at once (and drops a pending MovePosition).
    void SetPosition(const glm::vec3& world) {
        Object().GetTransform().SetPosition(world);
        _hasPendingPosition = false;
    }
    void SetRotation(const glm::quat& world) {
        Object().GetTransform().SetRotation(world);
        _hasPendingRotation = false;
    }
    /// Pose the body takes at the start of the next physics step.
    void MovePosition(const glm::vec3& world) {
        _pendingPosition = world;
        _hasPendingPosition = true;
    }
    void MoveRotation(const glm::quat& world) {
        _pendingRotation = world;
        _hasPendingRotation = true;
    }

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    glm::vec3 _pendingPosition{0.0f};
    glm::quat _pendingRotation{1, 0, 0, 0};
    glm::vec3 _push{0.0f};  // contact push gathered in the current step
    bool _hasPendingPosition = false;
    bool _hasPendingRotation = false;
    bool _registered = false;
};

}  // namespace wx
