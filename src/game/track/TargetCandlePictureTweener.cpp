#include "game/track/TargetCandlePictureTweener.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameSettings.h"

namespace wx {

void TargetCandlePictureTweener::OnStart() {
    if (gameSettings && gameSettings->stagedGameStart) StartRoutine(OpeningRoutine());
}

Routine TargetCandlePictureTweener::OpeningRoutine() {
    const double end = GetEngine().GetTime().time + 5.0;
    const auto started = [this] { return runStarted && runStarted(); };
    while (GetEngine().GetTime().time < end && !started()) co_await NextFrame{};
    TweenManager& tweens = GetEngine().Tweens();
    if (!started()) {
        if (Transform* pivot = targetCameraRotator.Get())
            tweens.Rotate(*pivot, EulerToQuat(targetRotation), rotateDuration, Space::Local);
        co_await WaitForSeconds{rotateDuration};
        // The tween goes with the picture's object, so it may hold the picture itself.
        if (UiRect* picture = renderTexture.Get()) {
            tweens.Scale(picture->GetTransform(), renderTextureScaleTarget, renderTexturePositionDuration);
            tweens
                .AnchorPos([picture] { return picture->anchoredPosition; },
                           [picture](const glm::vec2& p) { picture->anchoredPosition = p; },
                           glm::vec2(renderTexturePositionTarget), renderTexturePositionDuration)
                .SetTarget(picture->Object());
        }
        co_await WaitForSeconds{renderTexturePositionDuration};
    }
    if (!runStarted) co_return;
    while (!started()) co_await NextFrame{};
    // Near the top of the screen the track runs almost to the edges while the chain is short, so
    // no corner is free of it: the card leaves the screen to the run.
    if (UiRect* picture = renderTexture.Get()) {
        tweens.Scale(picture->GetTransform(), glm::vec3(0.0f), runStartDuration);
        co_await WaitForSeconds{runStartDuration};
        picture->Object().SetActive(false);
    }
}

}  // namespace wx
