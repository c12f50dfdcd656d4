/*
 * Checks how saved upgrade levels and coins become button states, game settings, purchases and a
 * chain of starting candles. The lighter tests put the manager between a recording panel and a
 * counting session, while a small listener owns levels and coins: a buy raises the purchase event,
 * the listener reads the new levels back, pays and applies them again. The heavier ones load a
 * track with a standing character and step a few frames, since the starting chain is not expected
 * to be whole at once. The event subscription is shared by the whole program, so the listener has
 * to release it when a test ends.
 */
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/AssetCatalog.h"
#include "game/core/Coins.h"
#include "game/core/EventManager.h"
#include "game/core/FeedbackManager.h"
#include "game/core/ScreenTexts.h"
#include "game/core/Tags.h"
#include "game/progression/FirstStack.h"
#include "game/progression/ItemManager.h"
#include "game/progression/UpgradeButtonLabels.h"
#include "game/progression/UpgradeCollaborators.h"
#include "game/progression/UpgradeManager.h"
#include "game/stack/CollectableCandle.h"
#include "game/stack/FrontStackMovementManager.h"
#include "game/stack/PriceManager.h"
#include "game/startup/PersistentManagerRoot.h"
#include "services/Analytics.h"
#include "support/RunTestContext.h"
#include "support/StackTestLevels.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <limits>

namespace wx::test {
namespace {

// One refresh of the upgrade panel, kept whole so that a single comparison covers all eight
// values. The defaulted equality compares the multiplier exactly, which holds because the expected
// values are the table's own numbers.
struct Panel {
    int stackLevel = 0, stackCost = 0;
    bool stackEnabled = false, stackMax = false;
    float multiplier = 0;
    int bonusCost = 0;
    bool bonusEnabled = false, bonusMax = false;
    bool operator==(const Panel&) const = default;
};

// Lets a failed comparison print the panel in words; a flag appears only when it is set.
std::ostream& operator<<(std::ostream& os, const Panel& p) {
    return os << "{stack " << p.stackLevel << " $" << p.stackCost << (p.stackEnabled ? " enabled" : "")
              << (p.stackMax ? " max" : "") << ", bonus x" << p.multiplier << " $" << p.bonusCost
              << (p.bonusEnabled ? " enabled" : "") << (p.bonusMax ? " max" : "") << "}";
}

// Keeps the refreshes in order, so panels.back() is the state a player would see now and the size
// tells how often the manager refreshed.
struct FakeUi : UpgradeUi {
    std::vector<Panel> panels;
    int stackPulses = 0, bonusPulses = 0;
    void SetUpgradeLevelsAndCosts(int l, int c, bool e, bool m, float bl, int bc, bool be, bool bm) override {
        // The values are matched to the fields by position. Swapping two fields of the same type
        // in Panel would still compile and mix up the results.
        panels.push_back({l, c, e, m, bl, bc, be, bm});
    }
    void TweenLongerStackButtonScale() override { ++stackPulses; }
    void TweenBonusButtonScale() override { ++bonusPulses; }
};

// Only counts the requests for a video and never grants a reward, so a test plays the watched
// video itself by calling EarnStackUpgrade. The level 7 comes back in the expected analytics
// events.
struct FakeSession : UpgradeSession {
    int level = 7;
    int stackVideos = 0, bonusVideos = 0;
    int GetCurrentLevel() const override { return level; }
    void OnStackUpgradeRewardedClicked() override { ++stackVideos; }
    void OnBonusUpgradeRewardedClicked() override { ++bonusVideos; }
};

// Does with a purchase what the session manager does: keeps levels and coins, re-applies them.
struct PurchaseBook {
    UpgradeManager& upgrades;
    int coin;
    // Optional: when set, a purchase also refreshes the items in the scene.
    ItemManager* items = nullptr;
    int stackLevel = 0, bonusLevel = 0;
    // One entry for each purchase event, a free one included as 0.
    std::vector<int> costs;

    // Applies levels 0 and 0 at once, so the panel has been refreshed before the test acts. A test
    // that starts from other levels sets the fields and calls SetUpgradeData again. The
    // subscription holds this object's address, so a book must not be copied or moved.
    PurchaseBook(UpgradeManager& u, int coins) : upgrades(u), coin(coins) {
        EventManager::SubscribeUpgradePurchased(EventManager::IntEvent::Of<&PurchaseBook::OnPurchased>(this));
        upgrades.SetUpgradeData(stackLevel, bonusLevel, coin);
    }
    // Without this the next purchase in a later test would call into a destroyed book.
    ~PurchaseBook() {
        EventManager::UnsubscribeUpgradePurchased(
            EventManager::IntEvent::Of<&PurchaseBook::OnPurchased>(this));
    }
    // The manager has already raised its level when the event arrives, so the levels are read back
    // first and applied again with the reduced coins. With 170 coins and a cost of 50, the stack
    // level becomes 1, the coins 120, and the panel then shows the price of level 1.
    void OnPurchased(int cost) {
        costs.push_back(cost);
        stackLevel = upgrades.GetThrowLevel();
        bonusLevel = upgrades.GetBonusLevel();
        coin -= cost;
        upgrades.SetUpgradeData(stackLevel, bonusLevel, coin);
        // Comes last because applying the level replaces the starting candles, and the chosen
        // shape has to go on the new ones.
        if (items) items->RefreshSceneItems();
    }
};

// The part of an analytics line the tests compare; whatever else the line holds is left out.
struct Event {
    std::string name;
    int level;
    nlohmann::json parameters;
    bool operator==(const Event&) const = default;
};

// Keeps the order in which the events were logged, which the expectations rely on. Each line has
// to be a JSON object with these three keys.
std::vector<Event> Events(const Analytics& analytics) {
    std::vector<Event> out;
    for (const std::string& line : analytics.Lines()) {
        const auto j = nlohmann::json::parse(line);
        out.push_back({j["name"], j["level"], j["parameters"]});
    }
    return out;
}

// A manager wired to fakes, with tables small enough to work out by hand: stack levels 0 to 2,
// bonus levels 0 and 1. A row holds the value in force at that level and the price of leaving it,
// so level 0 of the stack costs 50 and leads to 2.5. The context is declared first because the
// analytics are built on its platform.
struct UpgradeScene {
    SceneTestContext c;
    GameSettings settings;
    FakeUi ui;
    FakeSession session;
    Analytics analytics{c.platform};
    UpgradeManager* upgrades = nullptr;

    UpgradeScene() {
        settings.longerStackTable = {{0.0f, 50}, {2.5f, 100}, {4.0f, 200}};
        settings.bonusTable = {{1.0f, 120}, {1.5f, 300}};
        // On, so that the purchase test can count the haptics played.
        settings.hapticEnabled = true;
        SceneObject& o = c.GetScene().Create("Upgrades");
        auto& feedback = o.AddComponent<FeedbackManager>();
        feedback.gameSettings = &settings;
        upgrades = &o.AddComponent<UpgradeManager>();
        upgrades->gameSettings = &settings;
        upgrades->uiManager = &ui;
        upgrades->sessionManager = &session;
        upgrades->feedbackManager = &feedback;
        upgrades->analytics = &analytics;
    }
};

TEST(UpgradeManager, SavedLevelsAndCoinsDecideWhatTheButtonsShow) {
    // The button titles and prices below are compared as Chinese text.
    SetCurrentLanguage(Language::Chinese);
    struct Case {
        int stackLevel, bonusLevel, coin;
        Panel panel;
        float firstStackCount;
        std::string stackPrice, bonusTitle, bonusPrice;
    };
    const Case cases[] = {
        // Coins exactly at the price buy it; one short offers the level for a video.
        {0, 0, 50, {0, 50, true, false, 1.0f, 120, false, false}, 0.0f, "50", "奖励 x1.0", "免费"},
        {0, 0, 49, {0, 50, false, false, 1.0f, 120, false, false}, 0.0f, "免费", "奖励 x1.0", "免费"},
        {1, 0, 120, {1, 100, true, false, 1.0f, 120, true, false}, 2.5f, "100", "奖励 x1.0", "120"},
        // The highest level shows the max state, whether or not the coins reach the last row.
        {2, 1, 0, {2, 200, false, true, 1.5f, 300, false, true}, 4.0f, "最大", "最大", "最大"},
        // Levels beyond the table (a shorter remote table) stand at its top; negative ones at 0.
        {9, -3, 1000, {2, 200, false, true, 1.0f, 120, true, false}, 4.0f, "最大", "奖励 x1.0", "120"},
    };
    // A fresh scene for each case, so exactly one refresh is expected. For 9/-3/1000 the settings
    // come from stack row 2 (4.0) and bonus row 0 (1.0), while the getters still return 9 and -3.
    for (const Case& k : cases) {
        UpgradeScene s;
        s.upgrades->SetUpgradeData(k.stackLevel, k.bonusLevel, k.coin);
        ASSERT_EQ(s.ui.panels.size(), 1u);
        const Panel& p = s.ui.panels.back();
        EXPECT_EQ(p, k.panel) << "case " << k.stackLevel << "/" << k.bonusLevel << "/" << k.coin;
        EXPECT_EQ(s.upgrades->GetThrowLevel(), k.stackLevel) << "the saved level is given back as it was";
        EXPECT_EQ(s.upgrades->GetBonusLevel(), k.bonusLevel);
        EXPECT_FLOAT_EQ(s.settings.firstStackCount, k.firstStackCount);
        EXPECT_FLOAT_EQ(s.settings.scoreMultiplier, k.panel.multiplier);

        // Feeds what the manager sent into the views, so the check runs from the saved numbers to
        // the words on the button. With 49 coins against a price of 50 the panel is neither
        // enabled nor at its maximum, which turns the price into the word for free and shows the
        // ad icon.
        const auto stack = LongerStackButtonView(p.stackCost, p.stackEnabled, p.stackMax);
        const auto bonus = BonusButtonView(p.multiplier, p.bonusCost, p.bonusEnabled, p.bonusMax);
        EXPECT_EQ(stack.price, k.stackPrice);
        EXPECT_EQ(stack.title, p.stackMax ? "最大" : "额外 +1");
        EXPECT_EQ(stack.adIconShown, k.stackPrice == "免费");
        // A button the coins don't reach stays pressable, since pressing it starts the video; only
        // the highest level disables it.
        EXPECT_EQ(stack.interactable, !p.stackMax);
        EXPECT_EQ(bonus.title, k.bonusTitle);
        EXPECT_EQ(bonus.price, k.bonusPrice);
        EXPECT_EQ(bonus.adIconShown, k.bonusPrice == "免费");
    }

    // With a single row, level 0 is also the top, so 500 coins against a price of 10 still count
    // as maxed.
    UpgradeScene single;
    single.settings.bonusTable = {{2.0f, 10}};
    single.upgrades->SetUpgradeData(0, 0, 500);
    EXPECT_TRUE(single.upgrades->BonusMax());
    EXPECT_EQ(BonusButtonView(2.0f, 0, true, false).title, "奖励 x2.0");
    EXPECT_EQ(BonusButtonView(2.0f, 0, true, false).price, "0") << "a free row the coins reach is a price";
}

TEST(UpgradeManager, ALevelBeyondAShorterTableIsHeldInPlayButKeptInTheSave) {
    UpgradeScene s;  // the stack table's top level is 2
    PurchaseBook book(*s.upgrades, 1000);
    // The book applied 0 and 0 when it was built; these levels take effect with the call below.
    book.stackLevel = 5;
    book.bonusLevel = -3;
    s.upgrades->SetUpgradeData(book.stackLevel, book.bonusLevel, book.coin);
    EXPECT_FLOAT_EQ(s.settings.firstStackCount, 4.0f);
    EXPECT_TRUE(s.upgrades->LongerStackMax());

    // Buying the other upgrade stores the stack level as saved, not as held to the table; the
    // bonus rises from the level in play.
    s.upgrades->BuyBonusUpgrade();
    // The saved -3 is in play as 0, so the price is row 0's 120 and the level becomes 1, not -2.
    EXPECT_EQ(book.costs, std::vector<int>{120});
    EXPECT_EQ(book.stackLevel, 5);
    EXPECT_EQ(book.bonusLevel, 1);
    s.upgrades->BuyLongerStackUpgrade();  // at the top: nothing
    EXPECT_EQ(book.stackLevel, 5);
    EXPECT_EQ(book.costs.size(), 1u);
}

TEST(UpgradeManager, EnoughCoinsBuyUpToTheTopAfterWhichPressesDoNothing) {
    UpgradeScene s;
    // 170 is 50 + 120, the first price of each upgrade, so the second purchase spends the last
    // coin.
    PurchaseBook book(*s.upgrades, 170);

    s.upgrades->BuyLongerStackUpgrade();
    EXPECT_EQ(book.costs, (std::vector<int>{50}));
    EXPECT_EQ(book.stackLevel, 1);
    EXPECT_EQ(book.coin, 120);
    EXPECT_FLOAT_EQ(s.settings.firstStackCount, 2.5f);
    EXPECT_EQ(s.ui.stackPulses, 1);

    s.upgrades->BuyBonusUpgrade();  // 120 coins: exactly the price; the bonus reaches its top
    EXPECT_EQ(book.costs, (std::vector<int>{50, 120}));
    EXPECT_EQ(book.coin, 0);
    EXPECT_FLOAT_EQ(s.settings.scoreMultiplier, 1.5f);
    // With no coins left, the stack button at level 1 isn't enabled against its price of 100,
    // while the maxed bonus is reported as enabled and at its maximum together.
    EXPECT_EQ(s.ui.panels.back(), (Panel{1, 100, false, false, 1.5f, 300, true, true}));
    EXPECT_EQ(s.ui.bonusPulses, 1);

    s.upgrades->BuyBonusUpgrade();  // maxed: no charge, no video
    EXPECT_EQ(book.costs.size(), 2u);
    EXPECT_EQ(s.session.bonusVideos, 0);

    // Two purchases, two haptics: the press at the top adds neither a haptic nor an event. The
    // events name the level reached, not the one left.
    EXPECT_EQ(s.c.platform.HapticsPlayed(),
              (std::vector<HapticKind>{HapticKind::Success, HapticKind::Success}));
    EXPECT_EQ(Events(s.analytics), (std::vector<Event>{{"incremental_candle", 7, {{"earned_stack_level", 1}}},
                                                       {"incremental_cash", 7, {{"earned_cash_level", 1}}}}));
}

TEST(UpgradeManager, ShortCoinsStartAVideoAndAWatchedOneGivesTheLevelForFree) {
    UpgradeScene s;
    // One coin short of the stack's 50, and well short of the bonus's 120.
    PurchaseBook book(*s.upgrades, 49);

    s.upgrades->BuyLongerStackUpgrade();
    s.upgrades->BuyBonusUpgrade();
    EXPECT_EQ(s.session.stackVideos, 1);
    EXPECT_EQ(s.session.bonusVideos, 1);
    EXPECT_TRUE(book.costs.empty()) << "nothing is earned before the video is watched";
    EXPECT_EQ(s.upgrades->GetThrowLevel(), 0);

    // The argument is the cost. A free level goes through the same purchase event as a paid one,
    // so the book stores level 1 and takes 0 from its 49 coins.
    s.upgrades->EarnStackUpgrade(0);  // the rewarded flow, watched to the end
    EXPECT_EQ(book.costs, (std::vector<int>{0}));
    EXPECT_EQ(book.coin, 49);
    EXPECT_EQ(book.stackLevel, 1);
    EXPECT_EQ(s.ui.panels.back().stackLevel, 1);
    // A press logs the level it tries for, the current one plus one, even though nothing is earned
    // yet; the earned event follows only for the video that was watched.
    EXPECT_EQ(Events(s.analytics),
              (std::vector<Event>{{"rw_incremental_candle_pressed", 7, {{"attempted_stack_level", 1}}},
                                  {"rw_incremental_cash_pressed", 7, {{"attempted_cash_level", 1}}},
                                  {"incremental_candle", 7, {{"earned_stack_level", 1}}}}));
}

// The level scene with a standing character, a save and the two managers.
struct StartingChain {
    RunTestContext c;
    UpgradeManager* upgrades = nullptr;
    ItemManager* items = nullptr;
    PersistentManagerRoot* root = nullptr;

    StartingChain() {
        // The values don't rise steadily: level 2 asks for 40 candles and level 3 for 4, which
        // makes level 2 a long chain reached from level 1 with one purchase of 10 coins.
        c.settings.longerStackTable = {{0.0f, 10}, {2.5f, 10}, {40.0f, 10}, {4.0f, 10}};
        c.Load(TrackLevel());
        Scene& scene = c.GetScene();
        root = &scene.Create("Root").AddComponent<PersistentManagerRoot>();
        SceneObject& managers = scene.Create("Progression");
        upgrades = &managers.AddComponent<UpgradeManager>();
        upgrades->gameSettings = &c.settings;
        upgrades->persistentManagerRoot = root;
        upgrades->chain = c.rig.chain;
        upgrades->priceManager = c.rig.price;
        upgrades->firstStackSpawnObj = StartingCandleTemplate(&c.settings, TrackLinksOf(c.rig));
        // The place and spacing of the row follow from where the character stands and how deep a
        // candle is along the track.
        const auto row = FirstStackPlacementFor(c.rig.player->GetTransform(), CandleDesc{}.scale.z);
        upgrades->firstStackSpawnPosition = row.position;
        upgrades->firstStackSpawnDistance = row.distance;
        items = &managers.AddComponent<ItemManager>();
        items->gameSettings = &c.settings;
        items->persistentManagerRoot = root;
    }
    std::vector<Rigidbody*> Chain() { return c.rig.chain->Bodies(); }
    // Looks through the whole scene and not just the chain, so candles left over from an earlier
    // application show up as a surplus.
    size_t CandlesInScene() { return c.GetScene().FindObjectsOfType<CollectableCandle>(true).size(); }
};

TEST(UpgradeManager, StartingCandlesJoinTheChainOfTheStandingCharacter) {
    StartingChain s;
    struct Case {
        int level;
        size_t candles;
    };
    // Each application replaces the candles of the one before. The chain is whole within a few
    // frames, long before a first touch could start the run.
    for (const Case k : {Case{1, 3}, Case{2, 40}, Case{0, 0}, Case{1, 3}}) {
        // The cases run on one scene: the chain grows from 3 to 40, empties, and fills again, so
        // removal is tested as well as creation.
        s.upgrades->SetUpgradeData(k.level, 0, 0);
        s.c.Play(3);
        ASSERT_EQ(s.Chain().size(), k.candles) << "level " << k.level;
        EXPECT_EQ(s.CandlesInScene(), k.candles) << "the previous starting candles are gone";
        // A starting candle is worth 1, so the price must equal the count. At level 0 it has to
        // return to 0, which shows that removed candles take their worth with them.
        EXPECT_FLOAT_EQ(s.c.rig.price->GetPrice(), static_cast<float>(k.candles));
        // Joining candles must not push or start the character.
        EXPECT_FLOAT_EQ(s.c.rig.player->GetTransform().Position().z, 0.0f);
        for (size_t i = 0; i < s.Chain().size(); ++i) {
            EXPECT_EQ(s.Chain()[i]->Object().Tag(), tags::kCollectedCandle);
            EXPECT_TRUE(s.c.GetScene().Resolve(s.upgrades->firstStackObjects[i]));
        }
    }
}

TEST(UpgradeManager, APurchaseReplacesTheStartingChainWithTheChosenShape) {
    StartingChain s;
    s.root->SaveSystem().Data().chosenCandleIndex = 1;
    PurchaseBook book(*s.upgrades, 10);
    book.items = s.items;
    book.stackLevel = 1;
    s.upgrades->SetUpgradeData(1, 0, 10);
    s.items->InitItems();
    s.c.PlaySeconds(0.5);
    ASSERT_EQ(s.Chain().size(), 3u);
    // Kept only to compare addresses. The old candles are gone after the purchase, so these
    // pointers must not be followed.
    const std::vector<Rigidbody*> before = s.Chain();

    // The 10 coins are exactly the price of leaving level 1, and level 2 stands for 40 candles.
    s.upgrades->BuyLongerStackUpgrade();
    s.c.Play(3);

    ASSERT_EQ(s.Chain().size(), 40u);
    EXPECT_EQ(s.CandlesInScene(), 40u);
    EXPECT_FLOAT_EQ(s.c.rig.price->GetPrice(), 40.0f);
    const auto star = CandleMesh(s.c.settings.candleItems[1].candleMesh);
    for (Rigidbody* body : s.Chain()) {
        // Compares the mesh itself and not its contents: a new candle has to use the very mesh
        // CandleMesh returns for the chosen item.
        EXPECT_EQ(body->GetComponent<MeshRenderer>()->mesh, star);
        EXPECT_EQ(std::count(before.begin(), before.end(), body), 0);
    }
}

TEST(Coins, SumsHoldBetweenZeroAndIntMax) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int balance;
        // Wider than the balance, so a change beyond the range of int arrives unaltered and is
        // limited only in the sum.
        int64_t change;
        int sum;
    };
    // The limits apply to the sum, not to the balance beforehand: -5 + 7 gives 2, where raising -5
    // to 0 first would give 7. The cases at kMax and kMin would overflow if they were added as
    // int.
    for (const Case k :
         {Case{10, -3, 7}, Case{10, -10, 0}, Case{10, -11, 0}, Case{kMax - 1, 1, kMax}, Case{kMax, 1, kMax},
          Case{kMin, -1, 0}, Case{-5, 7, 2}, Case{0, std::numeric_limits<int64_t>::max(), kMax},
          Case{kMax, std::numeric_limits<int64_t>::min(), 0}})
        EXPECT_EQ(AddCoins(k.balance, k.change), k.sum) << k.balance << " + " << k.change;
}

}  // namespace
}  // namespace wx::test
