/*
 * Moves the tutorial hand between two x positions with one endless tween, keeping its handle so
 * that a restart or a stop can end it.
 */
#include "game/ui/SwerveTutorial.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiRect.h"

namespace wx {

void SwerveTutorial::StartTutorialTween() {
    // Ends any earlier sweep first, so that two tweens do not write the same x.
    StopTutorialTween();
    if (!handTransform) return;
    UiRect* hand = handTransform;
    // The tween's getter reads its start from here, which makes this the left end of the sweep.
    hand->anchoredPosition.x = leftMostXPixel;
    _handTween =
        GetEngine()
            .Tweens()
            .To<float>([hand] { return hand->anchoredPosition.x; },
                       [hand](const float& x) { hand->anchoredPosition.x = x; }, rightMostXPixel, handPeriod)
            .SetEase(Ease::InOutSine)
            .SetLoops(kEndlessLoops, LoopType::Yoyo)
            .SetTarget(hand->Object());
}

void SwerveTutorial::StopTutorialTween() {
    TweenManager& tweens = GetEngine().Tweens();
    if (tweens.IsRunning(_handTween)) tweens.Kill(_handTween);
    _handTween = {};
}

}  // namespace wx
