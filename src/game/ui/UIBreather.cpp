/*
 * Pulses an element's scale with an endless back-and-forth tween, started on enable and ended on
 * disable. OnCreate must have stored the transform before a start has any effect.
 */
#include "game/ui/UIBreather.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"

namespace wx {

void UIBreather::OnCreate() {
    _rectTransform = &GetTransform();
}

void UIBreather::StartBreathing() {
    if (!_rectTransform) return;
    // Resets the scale before the tween is made, so a restart in mid-breath does not take a
    // swollen size as its base.
    _rectTransform->localScale = glm::vec3(1.0f);
    TweenManager& tweens = GetEngine().Tweens();
    if (tweens.IsRunning(_breathTween)) tweens.Kill(_breathTween);
    _breathTween = tweens.Scale(*_rectTransform, breathingMaxScale, breathingPeriod)
                       .SetEase(Ease::InOutSine)
                       .SetLoops(kEndlessLoops, LoopType::Yoyo);
}

void UIBreather::StopBreathing() {
    TweenManager& tweens = GetEngine().Tweens();
    if (tweens.IsRunning(_breathTween)) tweens.Kill(_breathTween, true);
    _breathTween = {};
}

}  // namespace wx
