/*
 * Shows changes of worth as one reused floating label. Add merges or restarts the amount, rewrites
 * text and colours and resets the age; OnUpdate then advances the age and Pose derives position,
 * scale and alpha from it, hiding the object at the end.
 */
#include "game/stack/LossLabel.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/TextLabel.h"
#include "engine/math/Rounding.h"
#include "engine/render/Color.h"

#include <algorithm>
#include <string>

namespace wx {

namespace {
constexpr float kAboveTheCandle = 1.8f;
const glm::vec4 kLossColor = Rgb(0xff4d4d), kLossOutline = Rgb(0x4a0d0d);
const glm::vec4 kGainColor = Rgb(0x5ee06b), kGainOutline = Rgb(0x0d3a14);
}  // namespace

void LossLabel::Add(float amount, const glm::vec3& where) {
    // Written as two comparisons so that NaN is turned away along with 0.
    if (!(amount > 0 || amount < 0) || !label) return;
    // A gain right after a loss (or the other way round) starts a label of its own.
    if (_age > mergeSeconds || (amount > 0) != (_amount > 0)) _amount = 0;
    _amount += amount;
    _from = where + glm::vec3(0, kAboveTheCandle, 0);
    _age = 0;
    const bool gain = _amount > 0;
    label->text = (gain ? "+" : "-") + std::to_string(RoundHalfEven(gain ? _amount : -_amount)) + "$";
    label->color = gain ? kGainColor : kLossColor;
    label->outlineColor = gain ? kGainOutline : kLossOutline;
    label->Object().SetActive(true);
    Pose();
}

void LossLabel::OnUpdate() {
    // The age stands still while the label is hidden, so mergeSeconds must stay below showSeconds
    // for a later change to start from 0.
    if (!label || !label->Object().ActiveSelf()) return;
    _age += static_cast<float>(GetEngine().GetTime().deltaTime);
    Pose();
}

// Everything follows from k, the share of showSeconds gone by. At k = 0.5 the scale has long
// settled at 1, the rise is 0.75 of riseHeight and the alpha is 0.75.
void LossLabel::Pose() {
    const float k = std::clamp(_age / showSeconds, 0.0f, 1.0f);
    if (k >= 1.0f) {
        label->Object().SetActive(false);
        return;
    }
    // A quick pop to full size, then a rise that slows as the label fades.
    const float pop = std::min(k * 6.0f, 1.0f);
    const float rise = 1.0f - (1.0f - k) * (1.0f - k);
    label->GetTransform().localPosition = _from + glm::vec3(0, riseHeight * rise, 0);
    label->GetTransform().localScale = glm::vec3(1.5f - 0.5f * pop);
    label->color.a = 1.0f - k * k;
    label->outlineColor.a = label->color.a;
}

LossLabel& BuildLossLabel(Scene& scene) {
    SceneObject& o = scene.Create("LossLabel");
    auto& text = o.AddComponent<TextLabel>();
    text.style.size = 0.7f;
    text.color = kLossColor;
    text.outlineColor = kLossOutline;
    text.outlineWidth = 0.1f;
    auto& loss = o.AddComponent<LossLabel>();
    loss.label = &text;
    o.SetActive(false);
    return loss;
}

}  // namespace wx
