#pragma once
// The operations of other subsystems that the screens call: the session's settings save, level
// number and rewarded flows, the item choices and the upgrade purchases. Whoever assembles the
// level scene fills them in; an empty one is skipped, so a screen works on its own in tests.

#include "game/core/ItemTypes.h"
#include "game/core/ScreenTexts.h"

#include <functional>

namespace wx {

struct UiLinks {
    // Session manager.
    std::function<void(bool isVibrationEnabled, bool isSoundEnabled)> SetSettingsSave;
    std::function<void(Language language)> SetLanguageSave;
    std::function<int()> GetCurrentLevel;  ///< the level about to be played
    std::function<void(int offerEndLevel)> OnItemRewardedClicked;
    std::function<void()> OnMultiplierRewardedClicked;
    std::function<void()> OnOfferRewardedClicked;
    std::function<int()> GetCoins;  ///< the saved balance
    /// Buys an item for its price in coins; false (nothing changes) when it is not for sale or the
    /// coins fall short.
    std::function<bool(ItemTypes type, int index)> BuyItem;
    // Item manager.
    std::function<int()> GetCurrentCandleIndex;
    std::function<int()> GetCurrentGlitterIndex;
    std::function<void(int index)> SetCurrentCandle;
    std::function<void(int index)> SetCurrentGlitter;
    /// Whether a rewarded claim of the item would unlock anything; unset counts as yes.
    std::function<bool(ItemTypes type, int index)> ClaimWouldGrant;
    // Upgrade manager.
    std::function<void()> BuyLongerStackUpgrade;
    std::function<void()> BuyBonusUpgrade;
};

}  // namespace wx

namespace wx {

class ItemManager;
class UpgradeManager;

/// Points the item operations of the links at the item manager (which must outlive the screens).
void LinkItemManager(UiLinks& links, ItemManager& itemManager);
/// Points the two upgrade buttons at the upgrade manager.
void LinkUpgradeManager(UiLinks& links, UpgradeManager& upgradeManager);

}  // namespace wx
