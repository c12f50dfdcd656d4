#pragma once

#include "engine/physics/Collider.h"

namespace wx {

/// A box of `size` around `center`, both in the object's local space (scaled with it).
class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    WorldShape ComputeWorldShape() const override;
};

}  // namespace wx
