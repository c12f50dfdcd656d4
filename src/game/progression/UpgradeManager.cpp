/*
 * Turns saved upgrade levels into settings, a row of starting candles and the state of the upgrade
 * panel, and handles the purchase of the next level. SetUpgradeData must run first, since the buy
 * methods act on the flags it computes. A press leads either straight to an Earn method or to the
 * session's rewarded video. The Earn methods raise the level and announce the cost through
 * EventManager; they neither deduct coins nor refresh the flags, which wait for the next
 * SetUpgradeData.
 */
#include "game/progression/UpgradeManager.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/EventManager.h"
#include "game/core/FeedbackManager.h"
#include "game/core/GameSettings.h"
#include "game/progression/UpgradeCollaborators.h"
#include "game/stack/CollectableCandle.h"
#include "game/stack/FrontStackMovementManager.h"
#include "game/stack/PriceManager.h"
#include "game/startup/PersistentManagerRoot.h"
#include "services/PublisherServices.h"

#include <algorithm>

namespace wx {

namespace {

using Table = std::vector<GameSettings::UpgradeLevel>;

// A remote table may be shorter than the saved progress: such a level stands at the top row.
int ClampLevel(int level, const Table& table) {
    // An empty table needs its own answer, as std::clamp is undefined when the upper bound is
    // below the lower. With five rows, a saved level 8 becomes 4.
    if (table.empty()) return 0;
    return std::clamp(level, 0, static_cast<int>(table.size()) - 1);
}

bool AtMax(int level, const Table& table) {
    // The last row is the highest level. An empty table gives -1 here, so level 0 already counts
    // as the maximum and nothing is sold.
    return level >= static_cast<int>(table.size()) - 1;
}

GameSettings::UpgradeLevel Row(int level, const Table& table) {
    // The index is not checked, so the level must have gone through ClampLevel against this same
    // table.
    return table.empty() ? GameSettings::UpgradeLevel{} : table[static_cast<size_t>(level)];
}

// A starting chain of absurd length (a remote typo) would stall the level start.
constexpr int kMaxFirstStack = 1000;

void CandlesBelow(SceneObject& object, std::vector<CollectableCandle*>& out) {
    // Walks the whole subtree, because the candle may sit on a child of the spawned holder rather
    // than on the holder itself.
    if (auto* candle = object.GetComponent<CollectableCandle>()) out.push_back(candle);
    for (Transform* child : object.GetTransform().Children()) CandlesBelow(child->Owner(), out);
}

}  // namespace

int UpgradeManager::CurrentLevel() const {
    if (sessionManager) return sessionManager->GetCurrentLevel();
    return persistentManagerRoot ? persistentManagerRoot->SaveSystem().Data().levelNumber : 0;
}

Analytics* UpgradeManager::FindAnalytics() const {
    if (analytics) return analytics;
    const PersistentManagerRoot* root = persistentManagerRoot;
    return root && root->services ? &root->services->analytics : nullptr;
}

void UpgradeManager::SetUpgradeData(int saveDataLongerStackLevel, int saveDataBonusLevel, int coin) {
    if (!gameSettings) return;
    const Table& stack = gameSettings->longerStackTable;
    const Table& bonus = gameSettings->bonusTable;
    // The raw levels are kept beside the clamped ones: prices and rows use the clamped value,
    // while the getters return the raw one for saving.
    _savedLongerStackLevel = saveDataLongerStackLevel;
    _savedBonusLevel = saveDataBonusLevel;
    _longerStackLevel = ClampLevel(saveDataLongerStackLevel, stack);
    _bonusLevel = ClampLevel(saveDataBonusLevel, bonus);
    _coin = coin;

    _longerStackMax = AtMax(_longerStackLevel, stack);
    _bonusMax = AtMax(_bonusLevel, bonus);
    // At the top the flag keeps its last value: the panel shows the max state whatever it says.
    if (!_longerStackMax) _longerStackEnabled = coin >= Row(_longerStackLevel, stack).cost;
    if (!_bonusMax) _bonusEnabled = coin >= Row(_bonusLevel, bonus).cost;

    // Written before RefreshFirstStack, which reads firstStackCount to decide how many candles to
    // spawn. An empty table leaves the existing setting alone instead of replacing it with a
    // default row.
    if (!stack.empty()) gameSettings->firstStackCount = Row(_longerStackLevel, stack).settingsValue;
    if (!bonus.empty()) gameSettings->scoreMultiplier = Row(_bonusLevel, bonus).settingsValue;

    RefreshFirstStack();
    RefreshUpgradeUI();
}

void UpgradeManager::DestroyFirstStack() {
    Scene& scene = GetScene();
    FrontStackMovementManager* stack = chain.Get();  // resolved once for the loop
    PriceManager* price = priceManager.Get();
    bool chainChanged = false;
    for (ObjectHandle handle : firstStackObjects) {
        SceneObject* object = scene.Resolve(handle);
        if (!object) continue;
        // A starting candle leaves the chain (and its price the tally) before it goes; the others
        // stay where they are.
        std::vector<CollectableCandle*> candles;
        CandlesBelow(*object, candles);
        for (CollectableCandle* candle : candles) {
            Rigidbody* body = candle->GetComponent<Rigidbody>();
            // Without a chain, or for a candle that has not joined it, the slot is -1 and the
            // tally is left untouched.
            const int slot = stack ? stack->FindStackable(body) : -1;
            if (slot < 0) continue;
            // The price is taken off only for candles found in the chain, and the slot is looked
            // up afresh for each one because every removal can shift the others.
            if (price) price->AddToPrice(-candle->Price(), body, false);
            stack->RemoveAt(static_cast<size_t>(slot));
            chainChanged = true;
        }
        scene.Destroy(*object);
    }
    firstStackObjects.clear();
    // The camera is refreshed once after all removals. The flag can only be set when a chain
    // exists, so the pointer is valid here.
    if (chainChanged) stack->RefreshCameraDistance();
}

void UpgradeManager::RefreshFirstStack() {
    DestroyFirstStack();
    if (!gameSettings || !firstStackSpawnObj) return;
    // Compared as floats, so 2.5 candles are 3.
    const float count = std::min(gameSettings->firstStackCount, static_cast<float>(kMaxFirstStack));
    // A count of 2.5 lets i reach 0, 1 and 2, giving three candles; zero or a negative count
    // spawns none.
    for (int i = 0; static_cast<float>(i) < count; ++i) {
        const glm::vec3 at = firstStackSpawnPosition + static_cast<float>(i) * firstStackSpawnDistance;
        SceneObject& candle = GetScene().Instantiate(firstStackSpawnObj, at, glm::quat(1, 0, 0, 0), nullptr,
                                                     "FirstStackCandle");
        firstStackObjects.push_back(candle.Handle());
    }
}

void UpgradeManager::RefreshUpgradeUI() {
    if (!uiManager || !gameSettings) return;
    const auto stack = Row(_longerStackLevel, gameSettings->longerStackTable);
    const auto bonus = Row(_bonusLevel, gameSettings->bonusTable);
    uiManager->SetUpgradeLevelsAndCosts(_longerStackLevel, stack.cost, _longerStackEnabled, _longerStackMax,
                                        bonus.settingsValue, bonus.cost, _bonusEnabled, _bonusMax);
}

void UpgradeManager::BuyLongerStackUpgrade() {
    // The panel disables a maxed button; a press that still arrives must not charge the last row.
    if (_longerStackMax) return;
    // The flag dates from the last SetUpgradeData, so the coins are not compared again here. The
    // cost is read from the current level's row, before the level rises.
    if (_longerStackEnabled) {
        EarnStackUpgrade(gameSettings ? Row(_longerStackLevel, gameSettings->longerStackTable).cost : 0);
        return;
    }
    // Logs the attempt only; the level rises when EarnStackUpgrade is called, not when the video
    // is requested.
    if (Analytics* a = FindAnalytics())
        a->Event("rw_incremental_candle_pressed", CurrentLevel(),
                 AnalyticsParams::New().Set("attempted_stack_level", _longerStackLevel + 1));
    if (sessionManager) sessionManager->OnStackUpgradeRewardedClicked();
}

void UpgradeManager::BuyBonusUpgrade() {
    if (_bonusMax) return;
    if (_bonusEnabled) {
        EarnBonusUpgrade(gameSettings ? Row(_bonusLevel, gameSettings->bonusTable).cost : 0);
        return;
    }
    if (Analytics* a = FindAnalytics())
        a->Event("rw_incremental_cash_pressed", CurrentLevel(),
                 AnalyticsParams::New().Set("attempted_cash_level", _bonusLevel + 1));
    if (sessionManager) sessionManager->OnBonusUpgradeRewardedClicked();
}

void UpgradeManager::EarnStackUpgrade(int cost) {
    // Sent before the increment, hence the +1 to name the level being gained.
    if (Analytics* a = FindAnalytics())
        a->Event("incremental_candle", CurrentLevel(),
                 AnalyticsParams::New().Set("earned_stack_level", _longerStackLevel + 1));
    if (feedbackManager) feedbackManager->PlayHaptic(HapticKind::Success);
    // Both levels must rise before the event goes out, because its listener saves what
    // GetThrowLevel returns.
    _savedLongerStackLevel = ++_longerStackLevel;
    if (uiManager) uiManager->TweenLongerStackButtonScale();
    EventManager::OnUpgradePurchased(cost);
}

void UpgradeManager::EarnBonusUpgrade(int cost) {
    if (Analytics* a = FindAnalytics())
        a->Event("incremental_cash", CurrentLevel(),
                 AnalyticsParams::New().Set("earned_cash_level", _bonusLevel + 1));
    // As with the stack, GetBonusLevel has to return the new level by the time the event is
    // raised.
    _savedBonusLevel = ++_bonusLevel;
    if (uiManager) uiManager->TweenBonusButtonScale();
    if (feedbackManager) feedbackManager->PlayHaptic(HapticKind::Success);
    EventManager::OnUpgradePurchased(cost);
}

}  // namespace wx
