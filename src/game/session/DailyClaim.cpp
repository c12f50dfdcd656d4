// The daily reward's claim: the streak day comes from the save and the platform's day, and the
// claim is written at once, so a restart the same day finds it claimed.
#include "engine/core/Engine.h"
#include "game/core/Coins.h"
#include "game/core/GameSettings.h"
#include "game/persistence/SaveData.h"
#include "game/progression/ItemManager.h"
#include "game/progression/UpgradeManager.h"
#include "game/session/SessionManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiSprites.h"
#include "services/PublisherServices.h"

#include <string>

namespace wx {

// Empty without a save or when the platform cannot tell the day. DailyPayoutOffered and ClaimDaily
// build on this answer, so neither has to test the save again.
std::optional<int> SessionManager::DailyDayOffered() const {
    if (!_saveData) return std::nullopt;
    const std::optional<int> today = GetEngine().GetPlatform().Today();
    if (!today) return std::nullopt;
    return DailyClaimDay(_saveData->dailyStreak, _saveData->dailyLastClaim, *today);
}

std::optional<DailyPayout> SessionManager::DailyPayoutOffered() const {
    const std::optional<int> day = DailyDayOffered();
    if (!day || !gameSettings) return std::nullopt;
    return DailyPayoutFor(*day, *gameSettings, _saveData->levelNumber);
}

// Day and payout are both worked out before the save is touched, because DailyDayOffered reads the
// same dailyStreak and dailyLastClaim that are overwritten next. False means nothing was changed
// or reported.
bool SessionManager::ClaimDaily() {
    const std::optional<int> day = DailyDayOffered();
    const std::optional<DailyPayout> payout = DailyPayoutOffered();
    if (!day || !payout) return false;
    _saveData->dailyStreak = *day;
    _saveData->dailyLastClaim = *GetEngine().GetPlatform().Today();
    // Without an item manager an item cannot be granted, so the claim falls back to the payout's
    // coins, and the report below names what is really given.
    const bool paysItem = payout->item && itemManager;
    if (services) {
        AnalyticsParams params = AnalyticsParams::New().Set("streak", *day);
        if (paysItem)
            params.Set("reward_item_type", static_cast<int>(payout->item->unlockType))
                .Set("reward_item_index", payout->item->unlockIndex);
        else
            params.Set("reward_coins", payout->coins);
        services->analytics.Event("daily_claim", _saveData->levelNumber, params);
    }
    // The streak fields must already be set here, since this branch returns without a Save of its
    // own.
    if (paysItem) {
        // The claim saves the record, the streak with it.
        itemManager->ClaimOffer(*payout->item);
        ShowWonItem(*payout->item);
        return true;
    }
    _saveData->coin = AddCoins(_saveData->coin, payout->coins);
    // Same sum as in OnCoinCollected: with a balance of 100, a payout of 50 and 5 track coins it
    // becomes 155.
    _sessionData.CoinsCollected = AddCoins(_saveData->coin, _trackCoins);
    ShowCoin(_saveData->coin);
    Save();
    if (upgradeManager)
        upgradeManager->SetUpgradeData(_saveData->firstStackLevel, _saveData->bonusLevel, _saveData->coin);
    if (uiManager) uiManager->ShowWon(UiSprites::Coin(), "+" + std::to_string(payout->coins));
    return true;
}

}  // namespace wx
