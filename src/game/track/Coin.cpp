#include "game/track/Coin.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/core/EventManager.h"
#include "game/core/Tags.h"

namespace wx {

void Coin::OnTriggerEnter(Collider& other) {
    // Destruction waits for the end of the frame; a second entry before then must not pay twice.
    if (_collected || !other.Object().CompareTag(tags::kPlayer)) return;
    _collected = true;
    EventManager::OnCoinCollected(coinValue);
    GetScene().Destroy(Object());
}

}  // namespace wx
