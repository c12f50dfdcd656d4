/*
 * Wraps each candle that enters the trigger and adds the amount its wrapping returns to the total
 * and label kept by the shared station base. The base's list of handles stops a candle from being
 * paid for twice. Apart from that, the machine's parts are animated without end, one list by
 * looping tweens and the other by a coroutine per part.
 */
#include "game/track/PackagingZone.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Tags.h"
#include "game/stack/CollectableCandle.h"

namespace wx {

void PackagingZone::OnTriggerEnter(Collider& other) {
    SceneObject& o = other.Object();
    if (!o.CompareTag(tags::kCollectedCandle) && !o.CompareTag(tags::kCollectableCandle)) return;
    CollectableCandle* candle = CandleOf(other);
    if (!candle || Processed(candle)) return;
    // Recorded before paying, so another collider of the same candle, or a second entry, stops at
    // the check above.
    MarkProcessed(candle);
    AddToText(candle->PackageCandle());
}

void WrapperTweener::OnStart() {
    for (Transform* t : upDownTweenTransforms)
        if (t)
            GetEngine()
                .Tweens()
                .Move(*t, t->Position() + glm::vec3(0, upTweenAmount, 0), tweenDuration)
                .SetLoops(kEndlessLoops, LoopType::Yoyo);
    for (Transform* t : scaleTweenTransforms)
        if (t) StartRoutine(SwellRoutine(t));
}

// With a duration of 0.6 and a pause of 0.3, a part grows to scaleAmount in 0.48 s and to 1.5 in
// 0.12 s, holds for 0.3 s, then snaps to nothing: a 0.9 s cycle.
Routine WrapperTweener::SwellRoutine(Transform* part) {
    const double d = tweenDuration;
    for (;;) {
        GetEngine().Tweens().Scale(*part, glm::vec3(scaleAmount), 0.8 * d);
        co_await WaitForSeconds{0.8 * d};
        GetEngine().Tweens().Scale(*part, glm::vec3(1.5f), 0.2 * d);
        co_await WaitForSeconds{0.2 * d + scaleTweenWaitDuration};
        part->localScale = glm::vec3(0.0f);
    }
}

}  // namespace wx
