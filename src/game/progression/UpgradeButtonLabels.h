#pragma once
// What an upgrade button shows for the values the upgrades hand to the panel: its price while the
// coins reach it, "免费" with the video icon while they do not (the level is paid by a rewarded
// video), and "最大" on a disabled button at the highest level.

#include <string>

namespace wx {

struct UpgradeButtonView {
    std::string title;
    std::string price;
    bool adIconShown = false;
    bool interactable = true;
};

/// The longer-stack button ("额外 +1").
UpgradeButtonView LongerStackButtonView(int cost, bool buttonEnabled, bool maxedOut);
/// The bonus button ("奖励 x" and the multiplier in force with one decimal, always with a point).
UpgradeButtonView BonusButtonView(float multiplier, int cost, bool buttonEnabled, bool maxedOut);

}  // namespace wx
