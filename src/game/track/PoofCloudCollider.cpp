/*
 * Plays the cloud each time a crusher's collider enters; other objects and an unset cloud are
 * passed over.
 */
#include "game/track/PoofCloudCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "game/core/Tags.h"

namespace wx {

void PoofCloudCollider::OnTriggerEnter(Collider& other) {
    if (other.Object().CompareTag(tags::kCrusher) && poofCloud) poofCloud->Play();
}

}  // namespace wx
