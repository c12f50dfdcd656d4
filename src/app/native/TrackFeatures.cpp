#include "app/native/TrackFeatures.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/stack/CollectableCandle.h"
#include "game/track/CandleDropper.h"
#include "game/track/Coin.h"
#include "game/track/GlitterDropper.h"
#include "game/track/GroundSaw.h"
#include "game/track/HazardZones.h"
#include "game/track/MeshChangingDoor.h"
#include "game/track/PackagingZone.h"
#include "game/track/SliceKnife.h"

#include <algorithm>

namespace wx {

namespace {

// Where a component's object acts: its collider's extent, or a small square around it.
TrackFeature Around(const Component& c, float worth, float half = 0.5f) {
    TrackFeature f;
    f.worth = worth;
    const SceneObject& o = c.Object();
    const Collider* collider = o.GetComponent<Collider>();
    if (!collider) collider = o.GetComponentInChildren<Collider>();
    if (collider) {
        const Bounds b = collider->WorldBounds();
        if (!b.empty) {
            f.minX = b.min.x;
            f.maxX = b.max.x;
            f.minZ = b.min.z;
            f.maxZ = b.max.z;
            return f;
        }
    }
    const glm::vec3 p = c.GetTransform().Position();
    f.minX = p.x - half;
    f.maxX = p.x + half;
    f.minZ = p.z - half;
    f.maxZ = p.z + half;
    return f;
}

}  // namespace

void CollectTrackFeatures(Scene& scene, std::vector<TrackFeature>& out) {
    out.clear();
    // Worths: a loose candle is one; stations that add to the price are worth a few candles,
    // hazards cost a few (blades the most: they take every candle behind the cut).
    for (auto* c : scene.FindObjectsOfType<CollectableCandle>())
        if (c->collectable && !c->CheckCollected()) out.push_back(Around(*c, 1.0f, 0.35f));
    for (auto* c : scene.FindObjectsOfType<Coin>()) out.push_back(Around(*c, 0.3f * static_cast<float>(c->coinValue), 0.4f));
    for (auto* s : scene.FindObjectsOfType<CandleDropper>()) out.push_back(Around(*s, 3.0f));
    for (auto* s : scene.FindObjectsOfType<GlitterDropper>()) out.push_back(Around(*s, 3.0f));
    for (auto* s : scene.FindObjectsOfType<PackagingZone>()) out.push_back(Around(*s, 3.0f));
    for (auto* s : scene.FindObjectsOfType<MeshChangingDoor>()) out.push_back(Around(*s, 1.5f));
    for (auto* h : scene.FindObjectsOfType<MudController>()) out.push_back(Around(*h, -1.0f));
    for (auto* h : scene.FindObjectsOfType<CandleMeltingZone>()) out.push_back(Around(*h, -4.0f));
    for (auto* h : scene.FindObjectsOfType<CandleBurningZone>()) out.push_back(Around(*h, -5.0f));
    for (auto* h : scene.FindObjectsOfType<Crusher>()) out.push_back(Around(*h, -8.0f));
    for (auto* k : scene.FindObjectsOfType<SliceKnife>()) out.push_back(Around(*k, -8.0f, 0.3f));
    for (auto* g : scene.FindObjectsOfType<GroundSaw>()) {
        // A sweeping saw owns its whole sweep.
        TrackFeature f = Around(*g, -8.0f, 0.9f);
        if (g->swing) {
            const float x = g->GetTransform().Position().x;
            const float to = g->sawSwingDirection == SawSwingDirection::Left ? x - g->sawSwingAmount
                                                                              : x + g->sawSwingAmount;
            f.minX = std::min(f.minX, std::min(x, to) - 0.9f);
            f.maxX = std::max(f.maxX, std::max(x, to) + 0.9f);
        }
        out.push_back(f);
    }
}

}  // namespace wx
