#pragma once
// The staged opening shot: with stagedGameStart on, five seconds after the level appears the
// camera filming the target candle turns to its final angle, then the on-screen picture of that
// candle moves aside and shrinks. Once the run starts (whenever it does) the picture shrinks
// away, so the card never stands over the track while the chain moves.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>

#include <glm/vec3.hpp>

namespace wx {

struct GameSettings;
class UiRect;

class TargetCandlePictureTweener : public Component {
public:
    GameSettings* gameSettings = nullptr;
    TransformRef targetCameraRotator;
    glm::vec3 targetRotation{0.0f};  ///< degrees, the pivot's final local rotation
    float rotateDuration = 1.0f;
    Ref<UiRect> renderTexture;  ///< the on-screen picture of the filmed candle
    glm::vec3 renderTextureScaleTarget{0.5f};
    glm::vec3 renderTexturePositionTarget{0.0f};  ///< the picture's final place (x, y: anchored position)
    float renderTexturePositionDuration = 0.6f;
    float runStartDuration = 0.25f;    ///< seconds the picture takes to shrink away at the run's start
    std::function<bool()> runStarted;  ///< true once the run is under way; unset: never

protected:
    void OnStart() override;

private:
    Routine OpeningRoutine();
};

}  // namespace wx
