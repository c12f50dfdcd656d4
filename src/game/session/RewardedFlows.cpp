// The rewarded flows: each clicked operation asks for a rewarded video, and its handler grants the
// reward only for a video watched to the end.
#include "engine/core/Engine.h"
#include "engine/math/Rounding.h"
#include "game/ads/AdvertisementManager.h"
#include "game/core/Coins.h"
#include "game/core/GameSettings.h"
#include "game/core/ItemOffer.h"
#include "game/core/ScreenTexts.h"
#include "game/persistence/SaveData.h"
#include "game/progression/ItemManager.h"
#include "game/progression/UpgradeButtonLabels.h"
#include "game/progression/UpgradeManager.h"
#include "game/session/SessionManager.h"
#include "game/ui/ItemPictures.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiSprites.h"
#include "services/PublisherServices.h"

#include <algorithm>
#include <climits>
#include <string>

namespace wx {

namespace {
// Without a save the level counts as 1, as in SessionManager::GetCurrentLevel.
int Level(const SaveData* save) {
    return save ? save->levelNumber : 1;
}

// The picture of the item an offer unlocks; null for an index the catalogue does not have.
Sprite PictureOf(const GameSettings& s, const ItemOffer& offer) {
    const auto pick = [&](const auto& items) {
        // A negative index turns into a huge number in this cast, so the sign is tested on the
        // original value before the list is read.
        const auto i = static_cast<size_t>(offer.unlockIndex);
        return offer.unlockIndex >= 0 && i < items.size() ? ItemPicture(items[i].fillImage) : nullptr;
    };
    if (offer.unlockType == ItemTypes::CandleMesh) return pick(s.candleItems);
    return offer.unlockType == ItemTypes::Glitter ? pick(s.glitterItems) : nullptr;
}
}  // namespace

// Binds a member function to this manager as an advertisement callback. The manager is looked up
// again when the result arrives, because the video can outlast it.
std::function<void(RewardedAdResult)> SessionManager::Handler(
    void (SessionManager::*handler)(RewardedAdResult)) {
    // A result that arrives after the level scene is gone is not delivered.
    Ref<SessionManager> self(this);
    return [self, handler](RewardedAdResult r) {
        if (SessionManager* s = self.Get()) (s->*handler)(r);
    };
}

// The multiplier is read at the click and kept in _multiplier, as the reward is computed only when
// the video's result comes back. Without a UI it is 2.
void SessionManager::OnMultiplierRewardedClicked() {
    _multiplier = uiManager ? uiManager->GetMultiplier() : 2;
    // The win screen opens just before LevelCompletedRoutine moves the save on to the next level,
    // so the level just won is one below the saved one: with 8 in the save, 7 is reported.
    if (services)
        services->analytics.Event("rw_multiplier_claim_pressed", Level(_saveData) - 1,
                                  AnalyticsParams::New()
                                      .Set("multiplier", _multiplier)
                                      .Set("raw_score", static_cast<double>(TotalPrice())));
    if (advertisementManager)
        advertisementManager->ShowRewarded(Handler(&SessionManager::OnMultiplierRewardedFinished));
}

// Finished pays and then leaves the level; Failed and Skipped leave it unpaid. Other results do
// nothing here, so the win screen stays as it is.
void SessionManager::OnMultiplierRewardedFinished(RewardedAdResult result) {
    if (result == RewardedAdResult::Finished) {
        const int before = _saveData ? _saveData->coin : 0;
        // This comes on top of the score, which LevelCompletedRoutine has already added to the
        // balance.
        if (_saveData)
            _saveData->coin = AddCoins(_saveData->coin, MultiplierReward(TotalPrice(), _multiplier));
        // Saved before the coin animation, so leaving the game while it plays does not lose the
        // reward.
        Save();
        if (services) services->analytics.Event("rw_multiplier_claim_success", Level(_saveData) - 1);
        // Set before either path to OnNextClicked, which may itself ask for an interstitial.
        if (advertisementManager) advertisementManager->SetLastAdTime();
        // The player sees the reward reach the coin panel before the level is left.
        if (!uiManager) {
            OnNextClicked();
            return;
        }
        _coinsShown = _saveData ? _saveData->coin : before;
        Ref<SessionManager> self(this);
        // The panel counts from the old balance to the new one, and the level is left from the
        // callback. The Ref covers a callback that comes after this manager is gone.
        uiManager->ShowMultiplierPaid(before, _coinsShown, [self] {
            if (SessionManager* s = self.Get()) s->OnNextClicked();
        });
    } else if (result == RewardedAdResult::Failed || result == RewardedAdResult::Skipped) {
        OnNextClicked();
    }
}

void SessionManager::OnOfferRewardedClicked() {
    if (advertisementManager)
        advertisementManager->ShowRewarded(Handler(&SessionManager::OnOfferRewardedFinished));
}

// The offer is looked up when the video ends, not at the click, using the level just won. If none
// is current by then, nothing is claimed or reported.
void SessionManager::OnOfferRewardedFinished(RewardedAdResult result) {
    if (result != RewardedAdResult::Finished || !itemManager) return;
    const auto offer = itemManager->GetCurrentOffer(Level(_saveData) - 1);
    if (!offer) return;
    // Kept as a separate copy, so the picture shown at the end is of the item claimed, whatever
    // the claim does to the current offer.
    const ItemOffer claimed = *offer;
    if (services) services->analytics.Event("rw_offer_item_success", claimed.endLevel);
    itemManager->ClaimOffer(claimed);
    if (advertisementManager) advertisementManager->SetLastAdTime();
    if (uiManager) uiManager->HideRewardedUI();
    ShowWonItem(claimed);
}

// Only the display depends on the picture: for an unknown index or item type no card appears,
// while the claim made by the caller stands.
void SessionManager::ShowWonItem(const ItemOffer& offer) {
    if (!uiManager || !gameSettings) return;
    if (Sprite picture = PictureOf(*gameSettings, offer))
        uiManager->ShowWon(std::move(picture), Texts().newItem);
}

// The advertisement callback carries only a result, so the clicked offer is remembered by its end
// level until OnItemRewardedFinished reads it.
void SessionManager::OnItemRewardedClicked(int offerEndLevel) {
    _lastClickedOfferEndLevel = offerEndLevel;
    if (advertisementManager)
        advertisementManager->ShowRewarded(Handler(&SessionManager::OnItemRewardedFinished));
}

void SessionManager::OnItemRewardedFinished(RewardedAdResult result) {
    if (result != RewardedAdResult::Finished) return;
    if (services) services->analytics.Event("rw_offer_item_success", _lastClickedOfferEndLevel);
    if (itemManager) itemManager->ClaimItemByOfferEndLevel(_lastClickedOfferEndLevel);
    // Refreshed after the claim, so the shop is redrawn from the new item state.
    if (uiManager) uiManager->RefreshShop();
    if (advertisementManager) advertisementManager->SetLastAdTime();
    if (!gameSettings) return;
    // The claim went by end level alone, so the item is found again in the offer table for its
    // picture. The first entry with that end level is taken; with no match no card is shown.
    const auto& table = gameSettings->itemOfferTable;
    const auto offer = std::find_if(table.begin(), table.end(), [this](const ItemOffer& o) {
        return o.endLevel == _lastClickedOfferEndLevel;
    });
    if (offer != table.end()) ShowWonItem(*offer);
}

void SessionManager::OnStackUpgradeRewardedClicked() {
    if (advertisementManager)
        advertisementManager->ShowRewarded(Handler(&SessionManager::OnStackUpgradeRewardedFinished));
}

void SessionManager::OnStackUpgradeRewardedFinished(RewardedAdResult result) {
    if (result != RewardedAdResult::Finished) return;
    // The saved level is reported as it is, without the minus one of the win screen's events:
    // StartSession hides the upgrade UI, so this level is still to be played.
    if (services) services->analytics.Event("rw_incremental_candle_success", Level(_saveData));
    if (upgradeManager) upgradeManager->EarnStackUpgrade(0);
    if (advertisementManager) advertisementManager->SetLastAdTime();
    // The card borrows its title from the upgrade button's view, so both use the same wording.
    if (uiManager) uiManager->ShowWon(UiSprites::StackIcon(), LongerStackButtonView(0, true, false).title);
}

void SessionManager::OnBonusUpgradeRewardedClicked() {
    if (advertisementManager)
        advertisementManager->ShowRewarded(Handler(&SessionManager::OnBonusUpgradeRewardedFinished));
}

void SessionManager::OnBonusUpgradeRewardedFinished(RewardedAdResult result) {
    if (result != RewardedAdResult::Finished) return;
    if (services) services->analytics.Event("rw_incremental_cash_success", Level(_saveData));
    if (upgradeManager) upgradeManager->EarnBonusUpgrade(0);
    if (advertisementManager) advertisementManager->SetLastAdTime();
    // The upgrade is already earned at this point; a missing manager or missing settings cost only
    // the card.
    if (!uiManager || !upgradeManager || !gameSettings) return;
    const auto& table = gameSettings->bonusTable;
    // Read after EarnBonusUpgrade, so the card reflects the level the player has now.
    const auto level = static_cast<size_t>(upgradeManager->GetBonusLevel());
    // A level past the table's end shows a bonus of 1: with five entries, level 4 reads the last
    // one and level 5 gives 1.0.
    const float bonus = level < table.size() ? table[level].settingsValue : 1.0f;
    uiManager->ShowWon(UiSprites::BonusIcon(), BonusButtonView(bonus, 0, true, false).title);
}

}  // namespace wx
