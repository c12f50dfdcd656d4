#include "game/track/PriceAddingStation.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/TextLabel.h"
#include "engine/math/Rounding.h"
#include "engine/physics/Collider.h"
#include "game/core/GameSettings.h"
#include "game/stack/CollectableCandle.h"

#include <algorithm>
#include <string>

namespace wx {

void PriceAddingStation::AddToText(float newAddedAmount) {
    if (_addedAmount == 0 && textMeshPro) textMeshPro->Object().SetActive(true);
    _addedAmount += newAddedAmount;
    if (textMeshPro) textMeshPro->text = "+" + std::to_string(RoundHalfEven(_addedAmount)) + "$";
    textOnScreenTime = 0;
}

void PriceAddingStation::OnUpdate() {
    const float d = gameSettings ? gameSettings->priceAdditionTextDisappearDuration : 1.0f;
    if (textOnScreenTime < d && textMeshPro) {
        const float k = 1.0f - std::clamp(textOnScreenTime / d, 0.0f, 1.0f);
        textMeshPro->color.a = k;
        textMeshPro->outlineColor.a = k;
        textMeshPro->GetTransform().localScale = glm::vec3(1.5f * k);
    }
    textOnScreenTime += static_cast<float>(GetEngine().GetTime().deltaTime);
}

bool PriceAddingStation::Processed(const CollectableCandle* candle) const {
    return std::find(_processedCandles.begin(), _processedCandles.end(), candle->Handle()) !=
           _processedCandles.end();
}

void PriceAddingStation::MarkProcessed(const CollectableCandle* candle) {
    _processedCandles.push_back(candle->Handle());
}

CollectableCandle* PriceAddingStation::CandleOf(Collider& other) {
    return other.Object().GetComponent<CollectableCandle>();
}

}  // namespace wx
