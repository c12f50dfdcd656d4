#pragma once
// Confetti on both sides of the money tower's top, popped on a new high score.

#include "engine/core/Component.h"

namespace wx {

class ParticleSystem;

class ConfettiHandler : public Component {
public:
    // Built under this object with it.
    ParticleSystem* leftConfetti = nullptr;
    ParticleSystem* rightConfetti = nullptr;

    /// Plays both systems.
    void PopConfetti();

protected:
    void OnStart() override;
};

}  // namespace wx
