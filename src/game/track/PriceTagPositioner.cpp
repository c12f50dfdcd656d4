/*
 * Records the tag's offset from its target once at the start and reapplies it every frame. Either
 * end-of-level event clears the following flag, which is not set again.
 */
#include "game/track/PriceTagPositioner.h"

#include "engine/core/Transform.h"
#include "game/core/EventManager.h"

namespace wx {

void PriceTagPositioner::OnStart() {
    if (const Transform* target = follow.Get()) _offset = GetTransform().Position() - target->Position();
    EventManager::SubscribeSessionLost(EventManager::Action::Of<&PriceTagPositioner::StopFollowing>(this));
    EventManager::SubscribeLevelCompleted(EventManager::Action::Of<&PriceTagPositioner::StopFollowing>(this));
    _subscribed = true;
}

void PriceTagPositioner::OnUpdate() {
    if (const Transform* target = follow.Get(); _following && target)
        GetTransform().SetPosition(target->Position() + _offset);
}

void PriceTagPositioner::OnDestroy() {
    // The handlers are registered in OnStart, so a tag destroyed before it started has none to
    // remove.
    if (!_subscribed) return;
    EventManager::UnsubscribeSessionLost(EventManager::Action::Of<&PriceTagPositioner::StopFollowing>(this));
    EventManager::UnsubscribeLevelCompleted(
        EventManager::Action::Of<&PriceTagPositioner::StopFollowing>(this));
}

}  // namespace wx
