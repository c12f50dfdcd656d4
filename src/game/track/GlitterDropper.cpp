/*
 * Adds the glitter texture to a chain candle on its first entry and shows the value gained on the
 * station's text. A separate tweener keeps the moving part swinging.
 */
#include "game/track/GlitterDropper.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Tags.h"
#include "game/stack/CollectableCandle.h"

namespace wx {

void GlitterDropper::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag(tags::kCollectedCandle)) return;
    CollectableCandle* candle = CandleOf(other);
    if (!candle || Processed(candle)) return;
    const float value = candle->AddTexture(candleTexture);
    MarkProcessed(candle);
    AddToText(value);
}

void GlitterTweener::OnStart() {
    Transform& t = GetTransform();
    // The target is worked out once, from the pose at start: by default 0.6 along the part's own
    // right. Yoyo looping brings it back.
    GetEngine()
        .Tweens()
        .Move(t, t.Position() + t.Right() * tweenAmount, tweenDuration)
        .SetLoops(kEndlessLoops, LoopType::Yoyo);
}

}  // namespace wx
