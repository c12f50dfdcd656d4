#pragma once
// The one way a level scene without the session (LevelScene.h) starts: the first touch (while
// swerving is switched on) starts the run: the character moves at the initial speed. Reaching the finish
// stops the character and swerving; an empty chain stops it too.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wx {

struct GameSettings;
class PlayerMovementController;
class SwerveInputManager;

class RunStarter : public Component {
public:
    GameSettings* gameSettings = nullptr;  ///< outlives the scene
    Ref<PlayerMovementController> player;
    Ref<SwerveInputManager> input;

    enum class Outcome { Running, Completed, Lost };

    bool Started() const { return _started; }
    Outcome GetOutcome() const { return _outcome; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void OnLevelCompleted();
    void OnSessionLost();

    bool _started = false;
    Outcome _outcome = Outcome::Running;
};

}  // namespace wx
