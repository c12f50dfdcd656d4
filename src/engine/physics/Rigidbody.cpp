#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace wx {

void Rigidbody::SetPosition(const glm::vec3& world) {
    GetTransform().SetPosition(world);
    _hasPendingPosition = false;
}

void Rigidbody::SetRotation(const glm::quat& world) {
    GetTransform().SetRotation(world);
    _hasPendingRotation = false;
}

void Rigidbody::MovePosition(const glm::vec3& world) {
    _pendingPosition = world;
    _hasPendingPosition = true;
}

void Rigidbody::MoveRotation(const glm::quat& world) {
    _pendingRotation = world;
    _hasPendingRotation = true;
}

void Rigidbody::OnEnable() {
    GetEngine().Physics().Add(*this);
    GetEngine().Motion().Track(Object());
}

void Rigidbody::OnDisable() {
    GetEngine().Physics().Remove(*this);
}

}  // namespace wx
