#include "game/progression/UpgradeButtonLabels.h"

#include <algorithm>
#include <cstdio>

namespace wx {

namespace {

UpgradeButtonView View(std::string title, int cost, bool buttonEnabled, bool maxedOut) {
    UpgradeButtonView view{std::move(title), std::to_string(cost), false, true};
    if (!buttonEnabled) {
        view.adIconShown = true;
        view.price = "免费";
    }
    if (maxedOut) {
        view.title = view.price = "最大";
        view.interactable = false;
        view.adIconShown = false;
    }
    return view;
}

}  // namespace

UpgradeButtonView LongerStackButtonView(int cost, bool buttonEnabled, bool maxedOut) {
    return View("额外 +1", cost, buttonEnabled, maxedOut);
}

UpgradeButtonView BonusButtonView(float multiplier, int cost, bool buttonEnabled, bool maxedOut) {
    char number[32];
    std::snprintf(number, sizeof number, "%.1f", static_cast<double>(multiplier));
    std::string text = number;
    // A locale with decimal commas must not change the title.
    std::replace(text.begin(), text.end(), ',', '.');
    return View("奖励 x" + text, cost, buttonEnabled, maxedOut);
}

}  // namespace wx
