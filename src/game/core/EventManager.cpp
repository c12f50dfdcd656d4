/*
 * Defines the static handler lists behind the event hub; they start empty during static
 * initialisation, so other files' static constructors must not rely on them being ready.
 */
#include "game/core/EventManager.h"

namespace wx {

HandlerList<EventManager::Action> EventManager::SessionLost;
HandlerList<EventManager::Action> EventManager::LevelCompleted;
HandlerList<EventManager::Action> EventManager::NextClicked;
HandlerList<EventManager::Action> EventManager::RetryClicked;
HandlerList<EventManager::IntEvent> EventManager::CoinCollected;
HandlerList<EventManager::Action> EventManager::CameraShake;
HandlerList<EventManager::IntEvent> EventManager::UpgradePurchased;
HandlerList<EventManager::IntEvent> EventManager::SkillCalled;

}  // namespace wx
