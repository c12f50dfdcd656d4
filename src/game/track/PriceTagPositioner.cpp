/*
 * Takes the offset from the followed object once at start and adds it back every frame, until the
 * session-lost event clears _following.
 */
#include "game/track/PriceTagPositioner.h"

#include "engine/core/Transform.h"
#include "game/core/EventManager.h"

namespace wx {

void PriceTagPositioner::OnStart() {
    if (follow) _offset = GetTransform().Position() - follow->Position();
    EventManager::SubscribeSessionLost(EventManager::Action::Of<&PriceTagPositioner::OnSessionLost>(this));
    _subscribed = true;
}

void PriceTagPositioner::OnUpdate() {
    if (_following && follow) GetTransform().SetPosition(follow->Position() + _offset);
}

void PriceTagPositioner::OnDestroy() {
    // Set only in OnStart, so a component destroyed before it started does not remove a
    // subscription it never made.
    if (_subscribed)
        EventManager::UnsubscribeSessionLost(EventManager::Action::Of<&PriceTagPositioner::OnSessionLost>(this));
}

}  // namespace wx
