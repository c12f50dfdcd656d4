/*
 * Begins a run on the first accepted touch and records how it ended. Polling in OnUpdate handles
 * the start, while events received between OnEnable and OnDisable move the outcome away from
 * Running, once.
 */
#include "game/content/RunStarter.h"

#include "engine/core/Engine.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"
#include "game/stack/PlayerMovementController.h"
#include "game/stack/SwerveInputManager.h"
#include "platform/Platform.h"

namespace wx {

void RunStarter::OnEnable() {
    EventManager::SubscribeLevelCompleted(EventManager::Action::Of<&RunStarter::OnLevelCompleted>(this));
    EventManager::SubscribeSessionLost(EventManager::Action::Of<&RunStarter::OnSessionLost>(this));
}

void RunStarter::OnDisable() {
    // Each Action is rebuilt from the same method and instance as in OnEnable, so it matches the
    // one subscribed there.
    EventManager::UnsubscribeLevelCompleted(EventManager::Action::Of<&RunStarter::OnLevelCompleted>(this));
    EventManager::UnsubscribeSessionLost(EventManager::Action::Of<&RunStarter::OnSessionLost>(this));
}

void RunStarter::OnLevelCompleted() {
    // The first result wins: a finish reported after a loss, or the reverse, changes nothing.
    if (_outcome != Outcome::Running) return;
    _outcome = Outcome::Completed;
    if (player) {
        player->StopSplineFollow();
        player->DisableSwipe();
    }
}

void RunStarter::OnSessionLost() {
    if (_outcome != Outcome::Running) return;
    _outcome = Outcome::Lost;
    if (player) player->StepBackFromLoss();
}

void RunStarter::OnUpdate() {
    if (_started || !player || !gameSettings) return;
    // A touch that begins while swerving is off is not remembered.
    if (input && !input->GetInputEnabled()) return;
    const InputState& in = GetEngine().Input();
    const bool touched =
        in.mousePressed || (!in.touches.empty() && in.touches[0].phase == Touch::Phase::Began);
    if (!touched) return;
    _started = true;
    player->StartMovement();
    player->SetSpeed(gameSettings->initialPlayerSpeed);
}

}  // namespace wx
