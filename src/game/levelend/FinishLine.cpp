/*
 * Reports the player's arrival to the event bus and deals out parking spots to arriving candles.
 */
#include "game/levelend/FinishLine.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/core/EventManager.h"
#include "game/core/Tags.h"

namespace wx {

void FinishLine::OnTriggerEnter(Collider& other) {
    if (other.Object().CompareTag(tags::kPlayer)) EventManager::OnLevelCompleted();
}

void FinishLine::OnLevelFinishCrossed() {
    EventManager::OnLevelCompleted();
}

// With 5 spots, index 7 takes spot 2 one row back, 1.2 further along +Z. Without spots the line's
// own position is returned, yet the count still rises.
glm::vec3 FinishLine::GetTweenPoint() {
    const int index = candleCount++;
    if (candleLocations.empty()) return GetTransform().Position();
    const int n = static_cast<int>(candleLocations.size());
    const glm::vec3 spot = candleLocations[static_cast<size_t>(index % n)]->Position();
    return spot + glm::vec3(0, 0, extraRowSpacing * static_cast<float>(index / n));
}

}  // namespace wx
