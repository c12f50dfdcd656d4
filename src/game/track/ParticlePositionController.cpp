/*
 * Records each effect's x/y offset and world rotation at start, then writes them back every frame
 * relative to the owner's current position. Depth is read from the effect itself.
 */
#include "game/track/ParticlePositionController.h"

#include "engine/core/Transform.h"
#include "engine/graphics/ParticleSystem.h"

namespace wx {

void ParticlePositionController::OnStart() {
    const glm::vec3 me = GetTransform().Position();
    startPositionDiffs.clear();
    startRotations.clear();
    for (ParticleSystem* p : particleSystems) {
        // A null entry still pushes placeholders, so index i means the same system in all three
        // vectors.
        const glm::vec3 pos = p ? p->GetTransform().Position() : me;
        startPositionDiffs.push_back({pos.x - me.x, pos.y - me.y});
        startRotations.push_back(p ? p->GetTransform().Rotation() : glm::quat(1, 0, 0, 0));
    }
}

void ParticlePositionController::OnUpdate() {
    const glm::vec3 me = GetTransform().Position();
    // The second bound skips systems added to the public list after OnStart, which have no
    // recorded offset.
    for (size_t i = 0; i < particleSystems.size() && i < startPositionDiffs.size(); ++i) {
        ParticleSystem* p = particleSystems[i];
        if (!p) continue;
        Transform& t = p->GetTransform();
        t.SetPosition({me.x + startPositionDiffs[i].x, me.y + startPositionDiffs[i].y, t.Position().z});
        t.SetRotation(startRotations[i]);
    }
}

}  // namespace wx
