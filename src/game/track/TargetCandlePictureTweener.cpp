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
    co_await WaitForSeconds{5.0};
    TweenManager& tweens = GetEngine().Tweens();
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

}  // namespace wx
