/*
 * Stops both confetti systems at start and plays them together on PopConfetti; a side left null is
 * skipped.
 */
#include "game/levelend/ConfettiHandler.h"

#include "engine/graphics/ParticleSystem.h"

namespace wx {

void ConfettiHandler::OnStart() {
    if (leftConfetti) leftConfetti->Stop();
    if (rightConfetti) rightConfetti->Stop();
}

void ConfettiHandler::PopConfetti() {
    if (leftConfetti) leftConfetti->Play();
    if (rightConfetti) rightConfetti->Play();
}

}  // namespace wx
