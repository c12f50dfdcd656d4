#pragma once
// Base of the box, sphere and capsule colliders. A collider takes part in the physics world while
// it runs (enabled, on an active object, not destroyed); see PhysicsWorld.h for the trigger rules.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ColliderShape.h"
#include "engine/render/Bounds.h"

#include <array>
#include <cstdint>

namespace wx {

class Rigidbody;

class Collider : public Component {
public:
    /// A trigger reports overlaps and never pushes; a solid collider stops dynamic bodies.
    bool isTrigger = false;
    /// Sliding friction against solid colliders (0: ice); the pair uses the mean of both.
    float friction = 0.6f;

    /// The shape in world space from the current transforms.
    virtual WorldShape ComputeWorldShape() const = 0;
    /// The collider's own numbers its world shape is made from (besides the transforms).
    virtual std::array<float, 7> ShapeParameters() const = 0;
    /// World-space axis-aligned bounds from the current transforms (those the physics world made
    /// of them in its last step while nothing has moved since).
    Bounds WorldBounds() const;
    /// The running rigid body this collider moves with: on its object or the nearest parent; nullptr
    /// for a static collider.
    Rigidbody* AttachedRigidbody() const;
    /// True while the physics world counts this collider.
    bool IsInWorld() const { return _slot >= 0 && !IsDestroyed() && Object().ActiveInHierarchy(); }
    /// Order of first enabling (1, 2, …); orders trigger notifications. 0 before the first enable.
    uint32_t Serial() const { return _serial; }

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    uint32_t _serial = 0;
    int32_t _slot = -1;  // proxy slot in the world while registered
};

}  // namespace wx
