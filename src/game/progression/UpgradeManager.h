#pragma once
// The two permanent upgrades, the longer stack (more starting candles) and the bonus (a multiplier
// on every price addition). Turns the saved levels into settings values, spawns the starting
// chain, tells the upgrade panel what to show, and sells the next level for coins or, when the
// coins fall short, against a rewarded video. The session stores levels and coins when it hears
// UpgradePurchased. A saved level beyond its table is taken as the table's highest level while it
// plays, but the saved level itself is what the getters give back: a remote table that is shorter
// for a while must not cost the player the levels bought.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

#include <glm/vec3.hpp>

#include <vector>

namespace wx {

struct GameSettings;
class FeedbackManager;
class FrontStackMovementManager;
class PriceManager;
class PersistentManagerRoot;
class Analytics;
class UpgradeUi;
class UpgradeSession;

class UpgradeManager : public Component {
public:
    // Set with the scene. Missing ones are skipped.
    // The screens and the session behind these interfaces are made with the level scene and go only
    // with it, as the manager does.
    UpgradeUi* uiManager = nullptr;
    UpgradeSession* sessionManager = nullptr;
    Ref<FeedbackManager> feedbackManager;
    /// The chain and the tally, which a starting candle leaves before it is replaced.
    Ref<FrontStackMovementManager> chain;
    Ref<PriceManager> priceManager;
    // These outlive every level scene: the settings record, the services, the persistent root.
    GameSettings* gameSettings = nullptr;
    /// Upgrade events go here; when unset, to the analytics of the persistent root's services.
    Analytics* analytics = nullptr;
    /// The save's level when there is no session.
    PersistentManagerRoot* persistentManagerRoot = nullptr;
    /// World position of the first starting candle and the step to the next (see FirstStack.h).
    glm::vec3 firstStackSpawnPosition{0.0f};
    glm::vec3 firstStackSpawnDistance{0.0f};
    /// Made once per starting candle, at its spawn position with no rotation.
    Template firstStackSpawnObj;
    /// The starting candles spawned last (handles: the objects may be gone).
    std::vector<ObjectHandle> firstStackObjects;

    /// Applies saved levels and coins: the max and affordable states, firstStackCount and
    /// scoreMultiplier, a fresh starting chain and the panel. At level start and after each purchase.
    void SetUpgradeData(int saveDataLongerStackLevel, int saveDataBonusLevel, int coin);
    /// The longer-stack button: buys with coins when they reach the price, else starts the rewarded flow.
    void BuyLongerStackUpgrade();
    /// The bonus button, likewise.
    void BuyBonusUpgrade();
    /// Gains one longer-stack level and raises UpgradePurchased(cost); cost 0 for a rewarded level.
    void EarnStackUpgrade(int cost);
    /// Gains one bonus level and raises UpgradePurchased(cost).
    void EarnBonusUpgrade(int cost);
    /// The longer-stack level to save: the saved one, or the level reached by buying since.
    int GetThrowLevel() const { return _savedLongerStackLevel; }
    /// The bonus level to save, likewise.
    int GetBonusLevel() const { return _savedBonusLevel; }
    /// Replaces the starting candles by firstStackCount new ones (a fraction counts as a whole candle).
    void RefreshFirstStack();
    /// Hands the levels, prices and states to the upgrade panel.
    void RefreshUpgradeUI();

    bool LongerStackEnabled() const { return _longerStackEnabled; }
    bool LongerStackMax() const { return _longerStackMax; }
    bool BonusEnabled() const { return _bonusEnabled; }
    bool BonusMax() const { return _bonusMax; }

private:
    int CurrentLevel() const;
    Analytics* FindAnalytics() const;
    void DestroyFirstStack();

    int _longerStackLevel = 0;  // held to the table
    int _bonusLevel = 0;
    int _savedLongerStackLevel = 0;  // as saved, until a level is gained
    int _savedBonusLevel = 0;
    bool _longerStackEnabled = false;
    bool _bonusEnabled = false;
    bool _longerStackMax = false;
    bool _bonusMax = false;
    int _coin = 0;
};

}  // namespace wx
