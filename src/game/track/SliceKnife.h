#pragma once
// A blade on the track. Candles touching an object with a knife are cut along the blade's plane
// (spanned by its up and right axes).

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace wx {

class SliceKnife : public Component {
public:
    int sliceNumber = 0;                         ///< passed along with every cut
    glm::vec3 bladeOrigin{0.0f};                 ///< in the blade's local space
    glm::vec3 bladeDirection{1.0f, 0.0f, 0.0f};  ///< in the blade's local space
    bool collisionPointHardCoded = false;
    // Under the knife's own object, built with it by the placer.
    Transform* collisionPoint = nullptr;  ///< the fixed cut point when hard-coded

    glm::vec3 WorldOrigin() const;
    glm::vec3 WorldDirection() const;
};

}  // namespace wx
