#include "game/ui/UpgradeUIController.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/progression/UpgradeButtonLabels.h"

namespace wx {

void UpgradeUIController::Show(const UpgradeButtonView& view, UiButton* button, UiText* title, UiText* price,
                               UiImage* adImage) {
    if (title) title->text = view.title;
    if (price) price->text = view.price;
    if (adImage) adImage->Object().SetActive(view.adIconShown);
    if (button) button->interactable = view.interactable;
}

void UpgradeUIController::SetLongerStackLevelAndCost(int level, int cost, bool buttonEnabled, bool maxedOut) {
    // Stored first so that RefreshTexts can repeat the call. The level passes through a float,
    // which holds whole numbers exactly up to 16777216.
    _longerStack = {static_cast<float>(level), cost, buttonEnabled, maxedOut};
    Show(LongerStackButtonView(cost, buttonEnabled, maxedOut), longerStackButton, longerStackText,
         longerStackPrice, longerStackAdImage);
}

void UpgradeUIController::SetBonusLevelAndCost(float level, int cost, bool buttonEnabled, bool maxedOut) {
    _bonus = {level, cost, buttonEnabled, maxedOut};
    Show(BonusButtonView(level, cost, buttonEnabled, maxedOut), bonusButton, bonusText, bonusPrice,
         bonusAdImage);
}

void UpgradeUIController::RefreshTexts() {
    SetLongerStackLevelAndCost(static_cast<int>(_longerStack.level), _longerStack.cost,
                               _longerStack.buttonEnabled, _longerStack.maxedOut);
    SetBonusLevelAndCost(_bonus.level, _bonus.cost, _bonus.buttonEnabled, _bonus.maxedOut);
}

void UpgradeUIController::Tween(UiButton* button) {
    if (!button) return;
    // Two yoyo loops are one leg up and one back, so the default 0.1 s duration gives a pulse of
    // 0.2 s.
    GetEngine()
        .Tweens()
        .Scale(button->GetTransform(), buttonClickedMaxScale, buttonClickedScaleDuration)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo);
}

void UpgradeUIController::TweenLongerStackButton() {
    Tween(longerStackButton);
}

void UpgradeUIController::TweenBonusButton() {
    Tween(bonusButton);
}

}  // namespace wx
