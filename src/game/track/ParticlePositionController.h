#pragma once
// Keeps particle effects beside a moving object: they follow it sideways and up and down, keep
// their own depth and never turn with it.

#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace wx {

class ParticleSystem;

class ParticlePositionController : public Component {
public:
    std::vector<ParticleSystem*> particleSystems;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    std::vector<glm::vec2> startPositionDiffs;
    std::vector<glm::quat> startRotations;
};

}  // namespace wx
