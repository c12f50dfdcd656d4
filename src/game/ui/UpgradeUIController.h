#pragma once
// The two upgrade buttons shown before the run. A price the coins do not reach reads "免费" with
// an advertisement icon (the press then earns the level through a video); the last level reads
// "最大" and the button stops taking presses.

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace wx {

class UiButton;
class UiText;
class UiImage;
struct UpgradeButtonView;

class UpgradeUIController : public Component {
public:
    // Set with the scene: the panel's own buttons and labels, built with it.
    UiButton* longerStackButton = nullptr;
    UiText* longerStackText = nullptr;
    UiText* longerStackPrice = nullptr;
    UiImage* longerStackAdImage = nullptr;
    UiButton* bonusButton = nullptr;
    UiText* bonusText = nullptr;
    UiText* bonusPrice = nullptr;
    UiImage* bonusAdImage = nullptr;
    glm::vec3 buttonClickedMaxScale{1.15f, 1.15f, 1.0f};
    float buttonClickedScaleDuration = 0.1f;  ///< seconds of one leg of the pulse

    /// `level` is not shown; `buttonEnabled`: the coins reach `cost`.
    void SetLongerStackLevelAndCost(int level, int cost, bool buttonEnabled, bool maxedOut);
    /// `level` is the bonus multiplier in force, shown with one decimal.
    void SetBonusLevelAndCost(float level, int cost, bool buttonEnabled, bool maxedOut);
    /// Shows the last values again, in the language now in force.
    void RefreshTexts();
    void TweenLongerStackButton();
    void TweenBonusButton();

private:
    struct Shown {
        float level = 0;
        int cost = 0;
        bool buttonEnabled = true, maxedOut = false;
    };
    Shown _longerStack, _bonus{1.0f};

    void Tween(UiButton* button);
    static void Show(const UpgradeButtonView& view, UiButton* button, UiText* title, UiText* price,
                     UiImage* adImage);
};

}  // namespace wx
