/*
 * Keeps a station's running total, its label and the handles of the candles it has dealt with.
 * Derived stations ask Processed, call MarkProcessed and then AddToText, which resets the timer
 * that OnUpdate turns into the label's size and opacity. OnUpdate also runs JudgePass each frame
 * until a verdict falls, and that verdict reads the same list of handles.
 */
#include "game/track/PriceAddingStation.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/TextLabel.h"
#include "engine/math/Rounding.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameSettings.h"
#include "game/core/SkillCallouts.h"
#include "game/stack/CollectableCandle.h"
#include "game/stack/FrontStackMovementManager.h"

#include <algorithm>
#include <string>

namespace wx {

void PriceAddingStation::AddToText(float newAddedAmount) {
    // Tested before the amount is added, while the total is still zero, so the label is switched
    // on at the first addition.
    if (_addedAmount == 0 && textMeshPro) textMeshPro->Object().SetActive(true);
    _addedAmount += newAddedAmount;
    if (textMeshPro) textMeshPro->text = "+" + std::to_string(RoundHalfEven(_addedAmount)) + "$";
    textOnScreenTime = 0;
}

void PriceAddingStation::OnUpdate() {
    const float d = gameSettings ? gameSettings->priceAdditionTextDisappearDuration : 1.0f;
    // The timer starts at the largest float, so nothing is drawn before the first addition. A
    // duration of 0 also skips this block, which keeps the division below from dividing by zero.
    if (textOnScreenTime < d && textMeshPro) {
        // At 0.25 s of a 1 s duration k is 0.75, giving 75% opacity and a scale of 1.125.
        const float k = 1.0f - std::clamp(textOnScreenTime / d, 0.0f, 1.0f);
        textMeshPro->color.a = k;
        textMeshPro->outlineColor.a = k;
        textMeshPro->GetTransform().localScale = glm::vec3(1.5f * k);
    }
    textOnScreenTime += static_cast<float>(GetEngine().GetTime().deltaTime);
    if (!_passJudged) JudgePass();
}

// The chain runs ahead of the character: once the character is past the station, every candle of
// the chain has been through it or beside it.
void PriceAddingStation::JudgePass() {
    constexpr float kPast = 1.5f;
    const FrontStackMovementManager* c = chain.Get();
    SkillCallouts* call = callouts.Get();
    // Without a chain, a call-out target or a player body there is nothing to judge, so the check
    // is switched off for good.
    if (!c || !call || !c->playerRigidbody) {
        _passJudged = true;
        return;
    }
    // A station at z 20 is judged once the character reaches z 21.5; until then the check repeats
    // next frame.
    if (c->playerRigidbody->Position().z < GetTransform().Position().z + kPast) return;
    // Set before the tests below, so a chain that is too short or missed a candle gets no second
    // chance.
    _passJudged = true;
    const std::vector<Rigidbody*> bodies = c->Bodies();
    if (static_cast<int>(bodies.size()) < perfectPassAt) return;
    for (const Rigidbody* body : bodies) {
        const CollectableCandle* candle = body->GetComponent<CollectableCandle>();
        if (!candle || !Processed(candle)) return;
    }
    call->Call(SkillCall::PerfectPass);
}

bool PriceAddingStation::Processed(const CollectableCandle* candle) const {
    return std::find(_processedCandles.begin(), _processedCandles.end(), candle->Handle()) !=
           _processedCandles.end();
}

// Adds without looking for duplicates; callers ask Processed first.
void PriceAddingStation::MarkProcessed(const CollectableCandle* candle) {
    _processedCandles.push_back(candle->Handle());
}

CollectableCandle* PriceAddingStation::CandleOf(Collider& other) {
    return other.Object().GetComponent<CollectableCandle>();
}

}  // namespace wx
