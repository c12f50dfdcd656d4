#pragma once
// Turns the first finger's movement into a sideways swerve and holds the one switch that turns
// swerving (and the first touch that starts a level) on and off.

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace wx {

class SwerveInputManager : public Component {
public:
    /// Movement of touch 0 in screen pixels (x right, y up) since the last call: each tick's
    /// movement is handed out once, whether a tick runs no physics step or several. (0, 0) while
    /// the switch is off; movement while it is off is dropped.
    glm::vec2 TakeDisplacement();
    void OnUpdate() override { Gather(); }
    void SetInputState(bool inputEnabled) { _enabled = inputEnabled; }
    bool GetInputEnabled() const { return _enabled; }
    /// Sets the switch after `seconds` of game time; calls run side by side, the last to end wins.
    void SetInputStateAfterSeconds(bool inputEnabled, float seconds);

private:
    Routine SetInputStateRoutine(bool inputEnabled, float seconds);
    /// Adds the current tick's movement of touch 0, once per tick.
    void Gather();

    bool _enabled = true;
    glm::vec2 _pending{0, 0};
    uint64_t _gatheredTick = 0;
};

}  // namespace wx
