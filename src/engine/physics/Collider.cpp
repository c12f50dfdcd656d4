/*
 * Links a collider to the engine's physics world: enabling adds it, disabling removes it, and body
 * lookups go there on each call.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace wx {

Rigidbody* Collider::AttachedRigidbody() const {
    return GetEngine().Physics().FindBody(Object());
}

Bounds Collider::WorldBounds() const {
    // Unregistered colliders, and those without current bounds in the world, get theirs from a
    // freshly computed shape.
    if (_slot >= 0)
        if (const Bounds* made = GetEngine().Physics().CurrentBounds(*this)) return *made;
    return ComputeWorldShape().Aabb();
}

void Collider::OnEnable() {
    GetEngine().Physics().Add(*this);
}

void Collider::OnDisable() {
    GetEngine().Physics().Remove(*this);
}

}  // namespace wx
