#include "app/native/TrackFeatures.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/core/GameSettings.h"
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

FeatureWorths WorthsFor(const GameSettings& s, const ChainWorth& chain) {
    // A station adds to every candle that passes it; the chain follows the character through it.
    const float n = static_cast<float>(std::max(chain.length, 1));
    const float perCandle = chain.length > 0 ? chain.price / static_cast<float>(chain.length) : 1.0f;
    FeatureWorths w{};
    w.looseCandle = std::max(perCandle, 1.0f);
    w.coin = 0.5f;
    w.waxDropper = s.priceAdditionPerLayer * s.scoreMultiplier * n;
    w.glitter = s.priceAdditionPerTexture * n;
    w.packaging = s.priceAdditionForPackaging * n;
    w.shapeDoor = s.priceAdditionPerMesh * n;
    // Hazards: heat and flames take wax off every candle, a blade or a crusher takes the candles
    // behind the break (half the chain, on average). Mud patches do nothing and are not counted.
    w.burning = -(s.priceAdditionPerLayer * n + 0.5f);
    w.melting = -(0.5f * chain.price + 1.0f);
    w.blade = -(0.5f * chain.price + 2.0f);
    return w;
}

void CollectTrackFeatures(Scene& scene, const FeatureWorths& w, std::vector<TrackFeature>& out) {
    out.clear();
    // Walked in place (no lists made): this runs ten times a second of play.
    scene.ForEachOfType<CollectableCandle>([&](const CollectableCandle& c) {
        if (c.collectable && !c.CheckCollected()) out.push_back(Around(c, w.looseCandle, 0.35f));
    });
    scene.ForEachOfType<Coin>(
        [&](const Coin& c) { out.push_back(Around(c, w.coin * static_cast<float>(c.coinValue), 0.4f)); });
    scene.ForEachOfType<CandleDropper>(
        [&](const CandleDropper& s) { out.push_back(Around(s, w.waxDropper)); });
    scene.ForEachOfType<GlitterDropper>(
        [&](const GlitterDropper& s) { out.push_back(Around(s, w.glitter)); });
    scene.ForEachOfType<PackagingZone>(
        [&](const PackagingZone& s) { out.push_back(Around(s, w.packaging)); });
    scene.ForEachOfType<MeshChangingDoor>(
        [&](const MeshChangingDoor& s) { out.push_back(Around(s, w.shapeDoor)); });
    scene.ForEachOfType<CandleMeltingZone>(
        [&](const CandleMeltingZone& h) { out.push_back(Around(h, w.melting)); });
    scene.ForEachOfType<CandleBurningZone>(
        [&](const CandleBurningZone& h) { out.push_back(Around(h, w.burning)); });
    scene.ForEachOfType<Crusher>([&](const Crusher& h) { out.push_back(Around(h, w.blade)); });
    scene.ForEachOfType<SliceKnife>([&](const SliceKnife& k) { out.push_back(Around(k, w.blade, 0.3f)); });
    scene.ForEachOfType<GroundSaw>([&](const GroundSaw& g) {
        // A sweeping saw owns its whole sweep.
        TrackFeature f = Around(g, w.blade, 0.9f);
        if (g.swing) {
            const float x = g.GetTransform().Position().x;
            const float to =
                g.sawSwingDirection == SawSwingDirection::Left ? x - g.sawSwingAmount : x + g.sawSwingAmount;
            f.minX = std::min(f.minX, std::min(x, to) - 0.9f);
            f.maxX = std::max(f.maxX, std::max(x, to) + 0.9f);
        }
        out.push_back(f);
    });
}

}  // namespace wx
