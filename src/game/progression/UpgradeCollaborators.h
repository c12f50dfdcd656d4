#pragma once
// What the upgrades ask of the screens and of the session, as two small interfaces: the UI facade
// and the session manager implement them, and tests stand in for either.

namespace wx {

/// The UI facade as the upgrades see it.
class UpgradeUi {
public:
    virtual ~UpgradeUi() = default;
    /// Fills the upgrade panel: the longer stack's level, price and states, then the bonus
    /// multiplier now in force, its price and states. `enabled`: the coins reach the price;
    /// `max`: the upgrade stands at its highest level.
    virtual void SetUpgradeLevelsAndCosts(int longerStackLevel, int longerStackCost, bool longerStackEnabled,
                                          bool longerStackMax, float bonusMultiplier, int bonusCost,
                                          bool bonusEnabled, bool bonusMax) = 0;
    /// The press pulse of the longer-stack button.
    virtual void TweenLongerStackButtonScale() = 0;
    /// The press pulse of the bonus button.
    virtual void TweenBonusButtonScale() = 0;
};

/// The session manager as the upgrades see it.
class UpgradeSession {
public:
    virtual ~UpgradeSession() = default;
    /// The saved level number: the level about to be played.
    virtual int GetCurrentLevel() const = 0;
    /// Starts the rewarded video that pays one longer-stack level (EarnStackUpgrade(0) when watched).
    virtual void OnStackUpgradeRewardedClicked() = 0;
    /// Starts the rewarded video that pays one bonus level (EarnBonusUpgrade(0) when watched).
    virtual void OnBonusUpgradeRewardedClicked() = 0;
};

}  // namespace wx
