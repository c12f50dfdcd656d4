#include "game/content/RunStarter.h"

#include "engine/core/Engine.h"
#include "game/persistence/GameSettings.h"
#include "game/stack/PlayerMovementController.h"
#include "game/stack/SwerveInputManager.h"
#include "platform/Platform.h"

namespace wx {

void RunStarter::OnUpdate() {
    if (_started || !player || !gameSettings) return;
    if (input && !input->GetInputEnabled()) return;
    const InputState& in = GetEngine().GetPlatform().Input();
    const bool touched = in.mousePressed || (!in.touches.empty() && in.touches[0].phase == Touch::Phase::Began);
    if (!touched) return;
    _started = true;
    player->StartMovement();
    player->SetSpeed(gameSettings->initialPlayerSpeed);
}

}  // namespace wx
