#include "game/track/TargetCandlePictureTweener.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/persistence/GameSettings.h"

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
        tweens.Scale(*renderTexture, renderTextureScaleTarget, renderTexturePositionDuration);
        Transform* picture = renderTexture;
        const glm::vec3 target = renderTexturePositionTarget;
        tweens.To<glm::vec3>([picture] { return picture->localPosition; },
                             [picture](const glm::vec3& p) { picture->localPosition = p; }, target,
                             renderTexturePositionDuration)
            .SetTarget(picture->Owner());
    }
    co_await WaitForSeconds{renderTexturePositionDuration};
}

}  // namespace wx
