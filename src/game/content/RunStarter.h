#pragma once
// Until the session flow runs the level, the first touch (while swerving is switched on) starts
// the run: the character moves at the initial speed.

#include "engine/core/Component.h"

namespace wx {

struct GameSettings;
class PlayerMovementController;
class SwerveInputManager;

class RunStarter : public Component {
public:
    GameSettings* gameSettings = nullptr;
    PlayerMovementController* player = nullptr;
    SwerveInputManager* input = nullptr;

    bool Started() const { return _started; }

protected:
    void OnUpdate() override;

private:
    bool _started = false;
};

}  // namespace wx
