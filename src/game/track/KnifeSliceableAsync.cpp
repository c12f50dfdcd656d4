/*
 * Runs a cut from the blade's touch to the fate of the two pieces. The trigger starts a routine
 * that waits a frame, works out the cutting plane and hands it to the nearest Sliceable; the
 * slicer then reports back to OnSliceFinished, which drops pieces, slows the chain and plays the
 * effects. Knife and component are held through Ref across these waits, because either may be gone
 * by then.
 */
#include "game/track/KnifeSliceableAsync.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/slicer/ObjectSlicer.h"
#include "engine/slicer/Sliceable.h"
#include "game/core/EventManager.h"
#include "game/core/FeedbackManager.h"
#include "game/core/GameSettings.h"
#include "game/core/SoundManager.h"
#include "game/stack/CandleChain.h"
#include "game/stack/CollectableCandle.h"
#include "game/track/SliceKnife.h"

namespace wx {

void KnifeSliceableAsync::OnCreate() {
    // Climbs from this object towards the root and stops at the first Sliceable. If there is none
    // the pointer stays null, and Slice tries once more before giving up.
    for (Transform* t = &GetTransform(); t && !_sliceableAsync; t = t->Parent())
        _sliceableAsync = t->Owner().GetComponent<Sliceable>();
}

void KnifeSliceableAsync::OnTriggerEnter(Collider& other) {
    // No tag test: loose candles are cut too.
    if (SliceKnife* knife = other.Object().GetComponent<SliceKnife>())
        StartRoutine(Slice(Ref<SliceKnife>(knife)));
}

glm::vec3 KnifeSliceableAsync::GetCollisionPoint(const SliceKnife& knife) const {
    const glm::vec3 o = knife.WorldOrigin();
    const glm::vec3 d = knife.WorldDirection();
    const glm::vec3 c = GetTransform().Position();
    // Projects the candle's centre onto the line; dividing by the squared length makes the result
    // independent of how long d is. With o = (0,0,0), d = (0,2,0) and c = (1,3,5) the factor is 6
    // / 4 = 1.5 and the point (0,3,0). A zero direction has no line, so the origin is returned.
    const float dd = glm::dot(d, d);
    return dd > 0 ? o + d * (glm::dot(c - o, d) / dd) : o;
}

Routine KnifeSliceableAsync::Slice(Ref<SliceKnife> knifeRef) {
    co_await NextFrame{};
    SliceKnife* knife = knifeRef.Get();
    if (!knife) co_return;
    const glm::vec3 n = GetCollisionPoint(*knife);
    const bool upright = candle && candle->IsUpright();
    glm::vec3 p;
    if (knife->collisionPointHardCoded && knife->collisionPoint) {
        const glm::vec3 fixed = knife->collisionPoint->Position();
        p = {fixed.x, fixed.y, knife->GetTransform().Position().z};
    } else {
        // The offset shifts the cut along the candle's length, which is Y when it stands and X
        // when it lies.
        p = n + (upright ? glm::vec3(0, cutPointXOffset, 0) : glm::vec3(cutPointXOffset, 0, 0));
    }
    const Transform& blade = knife->GetTransform();
    const glm::vec3 up = blade.Up();
    // Flipping u flips the normal and so swaps which piece is kept. Take a blade with up (0,1,0)
    // and right (0,0,-1): a cut left of the centre gives the normal (-1,0,0), a cut right of it
    // (1,0,0), so the normal points at the smaller part each time. Without leaveBiggerPart it is
    // (1,0,0) in both cases.
    const glm::vec3 u = (p.x <= GetTransform().Position().x && leaveBiggerPart) ? up : -up;
    const glm::vec3 normal = glm::cross(u, blade.Right());
    if (!_sliceableAsync) OnCreate();  // built before its sliceable was added
    // A normal this close to zero means the blade's axes are parallel or degenerate, and
    // normalizing it would give no usable plane.
    if (!_sliceableAsync || glm::dot(normal, normal) < 1e-12f) co_return;
    Ref<KnifeSliceableAsync> self(this);
    _sliceableAsync->SliceThrough(
        p, glm::normalize(normal), knife->sliceNumber,
        [self](const SliceOutcome& result) {
            if (KnifeSliceableAsync* me = self.Get()) me->OnSliceFinished(result);
        },
        this);
}

void KnifeSliceableAsync::OnSliceFinished(const SliceOutcome& result) {
    if (!result.Cut() || !result.negative || !result.positive) return;
    // The pieces' sizes come from the sliced meshes themselves.
    const double vn = result.negativeVolume, vp = result.positiveVolume;
    CollectableCandle* kept = result.negative->GetComponent<CollectableCandle>();
    CollectableCandle* cutOff = result.positive->GetComponent<CollectableCandle>();
    // Volumes of 3 and 2 give exactly 1.5 and the candle stays; 2.8 and 2 give 1.4 and it is lost.
    // Testing vp first keeps the division away from zero.
    if (kept && (vp <= 0 || vn / vp < 1.5)) kept->LoseCandle();
    if (cutOff) cutOff->TweenAndLoseObject({1, 0, 0});
    if (chain && gameSettings) chain->SlowForDuration(gameSettings->sliceSlowDuration);
    // With two or more materials the last one takes over the first one's properties, so both show
    // the same wax.
    for (MeshRenderer* r : {result.negativeRenderer, result.positiveRenderer}) {
        if (!r || r->MaterialCount() < 2) continue;
        const Material* first = r->MaterialFor(0);
        Material* last = r->GetMaterial(r->MaterialCount() - 1);
        if (first && last) last->CopyPropertiesFrom(*first);
    }
    if (FeedbackManager* feedback = feedbackManager.Get()) feedback->PlayHaptic(HapticKind::RigidImpact);
    if (SoundManager* sound = soundManager.Get()) sound->PlayAt(sounds::kKnife, GetTransform().Position().x);
    EventManager::OnCameraShake();
}

}  // namespace wx
