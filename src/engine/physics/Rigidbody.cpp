/*
 * Registers the body with the physics world while enabled, and starts motion tracking of its
 * object.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace wx {

void Rigidbody::OnEnable() {
    GetEngine().Physics().Add(*this);
    GetEngine().Motion().Track(Object());
}

void Rigidbody::OnDisable() {
    GetEngine().Physics().Remove(*this);
}

}  // namespace wx
