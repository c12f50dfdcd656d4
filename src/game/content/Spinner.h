#pragma once
// Turns its object about one of its own axes at a steady rate (coins, rollers, decorations).

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace wx {

class Spinner : public Component {
public:
    glm::vec3 degreesPerSecond{0, 90, 0};

protected:
    void OnUpdate() override;
};

}  // namespace wx
