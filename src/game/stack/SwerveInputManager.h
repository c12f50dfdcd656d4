#pragma once
// Turns the first finger's movement into a sideways swerve and holds the one switch that turns
// swerving (and the first touch that starts a level) on and off.

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace wx {

class SwerveInputManager : public Component {
public:
    /// Movement of touch 0 since the previous frame in screen pixels (x right, y up); (0, 0)
    /// while the switch is off or no finger is down.
    glm::vec2 GetDisplacement() const;
    void SetInputState(bool inputEnabled) { _enabled = inputEnabled; }
    bool GetInputEnabled() const { return _enabled; }
    /// Sets the switch after `seconds` of game time; calls run side by side, the last to end wins.
    void SetInputStateAfterSeconds(bool inputEnabled, float seconds);

private:
    Routine SetInputStateRoutine(bool inputEnabled, float seconds);

    bool _enabled = true;
};

}  // namespace wx
