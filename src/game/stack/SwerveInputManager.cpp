/*
 * Sums touch movement once per tick and hands the sum over on request, whether the update or the
 * request comes first in that tick.
 */
#include "game/stack/SwerveInputManager.h"

#include "engine/core/Engine.h"
#include "platform/Platform.h"

namespace wx {

void SwerveInputManager::Gather() {
    const uint64_t tick = GetEngine().GetTime().frameCount;
    if (tick == _gatheredTick) return;
    // Marked before the switch is read, so switching on later in the same tick does not bring its
    // movement back.
    _gatheredTick = tick;
    const InputState& input = GetEngine().Input();
    if (_enabled && !input.touches.empty())
        _pending += glm::vec2(input.touches[0].deltaX, input.touches[0].deltaY);
}

glm::vec2 SwerveInputManager::TakeDisplacement() {
    Gather();
    const glm::vec2 d = _enabled ? _pending : glm::vec2(0, 0);
    // Emptied even while off, so older movement cannot surface later.
    _pending = {0, 0};
    return d;
}

void SwerveInputManager::SetInputStateAfterSeconds(bool inputEnabled, float seconds) {
    StartRoutine(SetInputStateRoutine(inputEnabled, seconds));
}

Routine SwerveInputManager::SetInputStateRoutine(bool inputEnabled, float seconds) {
    co_await WaitForSeconds{seconds};
    _enabled = inputEnabled;
}

}  // namespace wx
