/*
 * Starts one endless coroutine per non-null transform, each alternating a tween out and a tween
 * back with waits of the same length.
 */
#include "game/track/CandleDropperTweener.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace wx {

void CandleDropperTweener::OnStart() {
    for (Transform* t : tweenTransforms)
        if (t) StartRoutine(SwingRoutine(t));
}

Routine CandleDropperTweener::SwingRoutine(Transform* part) {
    // Each way back aims at this stored point, so a leg cut short by frame timing does not add up
    // to a drift.
    const glm::vec3 p0 = part->Position();
    // With the default 1.2 seconds, each leg takes 0.6.
    const double half = tweenDuration / 2.0;
    for (;;) {
        const glm::vec3 side = part->Right() * (tweenRight ? tweenAmount : -tweenAmount);
        GetEngine().Tweens().Move(*part, part->Position() + side, half).SetEase(Ease::InOutSine);
        co_await WaitForSeconds{half};
        GetEngine().Tweens().Move(*part, p0, half).SetEase(Ease::InOutSine);
        co_await WaitForSeconds{half};
    }
}

}  // namespace wx
