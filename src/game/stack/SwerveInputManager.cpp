/*
 * Reads the first touch from the platform's input, behind a switch that can be set at once or by a
 * delayed routine.
 */
#include "game/stack/SwerveInputManager.h"

#include "engine/core/Engine.h"
#include "platform/Platform.h"

namespace wx {

glm::vec2 SwerveInputManager::GetDisplacement() const {
    if (!_enabled) return {0, 0};
    const InputState& input = GetEngine().GetPlatform().Input();
    if (input.touches.empty()) return {0, 0};
    return {input.touches[0].deltaX, input.touches[0].deltaY};
}

void SwerveInputManager::SetInputStateAfterSeconds(bool inputEnabled, float seconds) {
    StartRoutine(SetInputStateRoutine(inputEnabled, seconds));
}

Routine SwerveInputManager::SetInputStateRoutine(bool inputEnabled, float seconds) {
    // A direct SetInputState call does not cancel this wait, so the delayed value still replaces
    // whatever was set meanwhile.
    co_await WaitForSeconds{seconds};
    _enabled = inputEnabled;
}

}  // namespace wx
