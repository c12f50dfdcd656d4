/*
 * Decides once whether the chain got past a knife or crusher with little to spare, and calls out a
 * near miss if so. Each update goes to the watcher for the hazard set, which notes the chain's
 * arrival, its shortest length since then and the distances. Once the chain is through, Judge
 * gives the verdict and ends the watch. A chain that is shorter than on arrival rules a near miss
 * out.
 */
#include "game/track/NearMissWatch.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/SkillCallouts.h"
#include "game/stack/FrontStackMovementManager.h"

#include <algorithm>
#include <vector>

namespace wx {

namespace {

// How far apart two boxes are across the track (x); 0 or less when they overlap there.
float GapAcross(const Bounds& a, const Bounds& b) {
    // One of the two differences is the gap, the other is negative. Boxes spanning x 0 to 1 and
    // 1.4 to 2 give max(-2, 0.4) = 0.4.
    return std::max(a.min.x - b.max.x, b.min.x - a.max.x);
}

bool OverlapAlong(const Bounds& a, const Bounds& b) {
    return a.min.z <= b.max.z && b.min.z <= a.max.z;
}

}  // namespace

// Caches the collider per slot and looks it up again only when another body has moved into that
// slot, as happens when the chain grows or shrinks. Without a body or collider it returns default
// bounds, which callers test through `empty`.
Bounds NearMissWatch::BoundsAt(size_t slot, Rigidbody* body) {
    if (!body) return Bounds{};
    if (slot >= _seen.size()) _seen.resize(slot + 1);
    Seen& seen = _seen[slot];
    const Ref<Rigidbody> link(body);
    if (!(seen.body == link)) seen = {link, body->GetComponent<Collider>()};
    const Collider* c = seen.collider.Get();
    return c ? c->WorldBounds() : Bounds{};
}

void NearMissWatch::OnUpdate() {
    if (_judged) return;
    const FrontStackMovementManager* c = chain.Get();
    if (!c || !c->playerRigidbody || !callouts.Get()) {
        // A missing link ends the watch for good instead of being tested again each frame.
        _judged = true;
        return;
    }
    if (hazard == Hazard::Knife)
        WatchKnife();
    else
        WatchCrusher();
}

void NearMissWatch::WatchKnife() {
    if (!blade) return;
    const FrontStackMovementManager& c = *chain.Get();
    const Bounds edge = blade->WorldBounds();
    const size_t count = c.stackable.size();
    // The character uses the slot just past the last candle, so the loop below runs up to and
    // including count to cover it too.
    const Bounds player = BoundsAt(count, c.playerRigidbody);
    for (size_t i = 0; i <= count; ++i) {
        Rigidbody* body = i < count ? c.stackable[i].Get() : nullptr;
        if (i < count && !body) continue;
        const Bounds b = i < count ? BoundsAt(i, body) : player;
        if (b.empty || !OverlapAlong(b, edge)) continue;
        // The chain length is taken only at the first overlap along z, as the baseline for
        // spotting lost candles.
        if (!_arrived) _chainOnArrival = _shortestChain = c.stackable.size();
        _arrived = true;
        const float gap = GapAcross(b, edge);
        // One touch is remembered for the whole pass, so a later clear gap cannot turn a hit into
        // a near miss.
        _touched = _touched || gap <= 0;
        _closest = std::min(_closest, gap);
    }
    if (_arrived) _shortestChain = std::min(_shortestChain, c.stackable.size());
    // The character runs behind its chain: past the blade, the whole chain is.
    if (player.min.z > edge.max.z)
        Judge(_arrived && !_touched && _closest <= nearGap && _shortestChain >= _chainOnArrival);
}

void NearMissWatch::WatchCrusher() {
    if (!block || !landing) return;
    const FrontStackMovementManager& c = *chain.Get();
    const Bounds ground = landing->WorldBounds();
    const Bounds top = block->WorldBounds();
    const bool falling = top.min.y < _lastBlockY;
    // Stored before the early returns below, so the next frame has a fresh height to compare with
    // even when the chain is empty.
    _lastBlockY = top.min.y;
    if (c.stackable.empty()) return;
    // Candle 0 is the one right in front of the character: the last of the chain to get through.
    const Bounds last = BoundsAt(0, c.stackable.front().Get());
    if (last.empty) return;
    if (!_arrived) {
        // Any candle over the landing area counts as arrival, so losses among the front candles
        // are noticed before candle 0 gets there.
        for (size_t i = 0; i < c.stackable.size() && !_arrived; ++i)
            if (Rigidbody* body = c.stackable[i].Get()) _arrived = OverlapAlong(BoundsAt(i, body), ground);
        if (_arrived) _chainOnArrival = _shortestChain = c.stackable.size();
    }
    _shortestChain = std::min(_shortestChain, c.stackable.size());
    if (!_arrived || last.min.z <= ground.max.z) return;
    // Height left between the block's underside and the last candle's top. An underside at 1.0
    // over a top at 0.6 leaves 0.4, which would count with a nearGap of 0.2, as the limit is then
    // 0.6. The block must also be coming down in this very frame.
    const float over = top.min.y - last.max.y;
    Judge(falling && over > 0 && over <= nearGap * 3 && _shortestChain >= _chainOnArrival);
}

void NearMissWatch::Judge(bool near) {
    _judged = true;
    if (near)
        if (SkillCallouts* call = callouts.Get()) call->Call(SkillCall::NearMiss);
}

}  // namespace wx
