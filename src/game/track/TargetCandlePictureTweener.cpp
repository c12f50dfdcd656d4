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
    if (targetCameraRotator) tweens.Rotate(*targetCameraRotator, EulerToQuat(targetRotation), rotateDuration, Space::Local);
    co_await WaitForSeconds{rotateDuration};
    if (renderTexture) {
        tweens.Scale(renderTexture->GetTransform(), renderTextureScaleTarget, renderTexturePositionDuration);
        UiRect* picture = renderTexture;
        tweens
            .AnchorPos([picture] { return picture->anchoredPosition; },
                       [picture](const glm::vec2& p) { picture->anchoredPosition = p; },
                       glm::vec2(renderTexturePositionTarget), renderTexturePositionDuration)
            .SetTarget(picture->Object());
    }
    co_await WaitForSeconds{renderTexturePositionDuration};
}

}  // namespace wx
