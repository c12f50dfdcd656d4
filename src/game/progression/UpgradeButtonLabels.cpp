/*
 * Turns an upgrade's price and state into button texts and flags; the two public functions only
 * prepare a title, and View applies the same rules to either button.
 */
#include "game/progression/UpgradeButtonLabels.h"

#include "game/core/ScreenTexts.h"

#include <algorithm>
#include <cstdio>

namespace wx {

namespace {

UpgradeButtonView View(std::string title, int cost, bool buttonEnabled, bool maxedOut) {
    UpgradeButtonView view{std::move(title), std::to_string(cost), false, true};
    if (!buttonEnabled) {
        view.adIconShown = true;
        view.price = Texts().free;
    }
    // This comes last so that it overrides the free price and the video icon: a maxed button whose
    // price the coins do not reach shows neither.
    if (maxedOut) {
        view.title = view.price = Texts().max;
        view.interactable = false;
        view.adIconShown = false;
    }
    return view;
}

}  // namespace

UpgradeButtonView LongerStackButtonView(int cost, bool buttonEnabled, bool maxedOut) {
    return View(Texts().extraStackTitle, cost, buttonEnabled, maxedOut);
}

UpgradeButtonView BonusButtonView(float multiplier, int cost, bool buttonEnabled, bool maxedOut) {
    char number[32];
    std::snprintf(number, sizeof number, "%.1f", static_cast<double>(multiplier));
    std::string text = number;
    // A locale with decimal commas must not change the title.
    std::replace(text.begin(), text.end(), ',', '.');
    return View(Texts().bonusPrefix + text, cost, buttonEnabled, maxedOut);
}

}  // namespace wx
