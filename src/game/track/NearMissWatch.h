#pragma once
// Watches the chain go past one knife or crusher and calls a near miss when it got by whole, by a
// hair: beside a knife's blade with only a thin gap, or out from under a crusher's block as it
// comes down. Judged once, when the chain is past.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Bounds.h"

#include <limits>
#include <vector>

namespace wx {

class Collider;
class FrontStackMovementManager;
class Rigidbody;
class SkillCallouts;

class NearMissWatch : public Component {
public:
    enum class Hazard { Knife, Crusher };
    Hazard hazard = Hazard::Knife;
    Ref<FrontStackMovementManager> chain;
    Ref<SkillCallouts> callouts;
    // The hazard's own colliders, built with it: the blade, or the block and the ground it lands on.
    Collider* blade = nullptr;
    Collider* block = nullptr;
    Collider* landing = nullptr;
    float nearGap = 0.3f;  ///< the widest gap (m) beside the blade, or over a candle, that counts

    bool Judged() const { return _judged; }

protected:
    void OnUpdate() override;

private:
    void WatchKnife();
    void WatchCrusher();
    void Judge(bool near);
    /// The bounds of the chain's body in `slot` (the character's past the last slot); its collider
    /// is looked up again only when another body takes the slot.
    Bounds BoundsAt(size_t slot, Rigidbody* body);

    bool _judged = false;
    bool _arrived = false;
    size_t _chainOnArrival = 0;
    size_t _shortestChain = 0;  ///< since the chain arrived: a break shows here even if picked up again
    float _closest = std::numeric_limits<float>::max();
    bool _touched = false;
    float _lastBlockY = std::numeric_limits<float>::max();
    struct Seen {
        Ref<Rigidbody> body;
        Ref<Collider> collider;
    };
    std::vector<Seen> _seen;
};

}  // namespace wx
