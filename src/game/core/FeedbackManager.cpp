/*
 * Passes vibration requests to the platform once the settings allow them; the wall path first
 * applies a game-time cooldown.
 */
#include "game/core/FeedbackManager.h"

#include "engine/core/Engine.h"
#include "game/core/GameSettings.h"

namespace wx {

void FeedbackManager::PlayHaptic(HapticKind hapticType) {
    if (gameSettings && gameSettings->hapticEnabled) GetEngine().GetPlatform().PlayHaptic(hapticType);
}

void FeedbackManager::PlayWallLayerFeedback() {
    const double now = GetEngine().GetTime().time;
    // With no settings, PlayHaptic drops the request anyway.
    const double cooldown = gameSettings ? gameSettings->wallHapticCooldown : 0.0;
    if (now > _lastWallHapticTime + cooldown) {
        _lastWallHapticTime = now;
        PlayHaptic(HapticKind::LightImpact);
    }
}

}  // namespace wx
