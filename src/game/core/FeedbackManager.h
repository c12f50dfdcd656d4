#pragma once
// The one place that makes the phone vibrate: plays haptic kinds while vibration is on and thins
// out the rapid series of the level end wall.

#include "engine/core/Component.h"
#include "platform/Platform.h"

namespace wx {

struct GameSettings;

class FeedbackManager : public Component {
public:
    GameSettings* gameSettings = nullptr;  ///< hapticEnabled, wallHapticCooldown

    /// Plays the kind once while vibration is switched on.
    void PlayHaptic(HapticKind hapticType);
    /// A light impact, at most one per wallHapticCooldown seconds of game time (strictly more
    /// must have passed); the clock restarts whether or not vibration is on.
    void PlayWallLayerFeedback();

private:
    double _lastWallHapticTime = 0;
};

}  // namespace wx
