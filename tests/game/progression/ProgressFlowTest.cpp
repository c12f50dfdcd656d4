// Progress as a player meets it through whole levels: saves at the edges of their ranges, the win
// screen's offers and the shop's claims, over the shipped catalogue and offer table.

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/startup/PersistentManagerRoot.h"
#include "services/PublisherServices.h"
#include "support/GameTestContext.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace wx::test {
namespace {

const char* kShortLevel = R"({"objects": [
    {"type": "platform", "position": [0, 0, 40], "size": [6, 1, 100]},
    {"type": "candle", "position": [0, 0, 5]}, {"type": "candle", "position": [0, 0, 8]},
    {"type": "finishLine", "position": [0, 0, 20], "size": [6, 3, 1]}]})";

SceneObject& Named(GameTestContext& g, const std::string& name) {
    SceneObject* o = g.GetScene().FindByName(name);
    EXPECT_TRUE(o) << name;
    return *o;
}

std::string TextOf(GameTestContext& g, const std::string& name) {
    return Named(g, name).GetComponent<UiText>()->text;
}

bool Won(GameTestContext& g) {
    return g.Session()->GetOutcome() == SessionManager::Outcome::Completed;
}

void PlayToTheWinScreen(GameTestContext& g) {
    g.TapTrack();
    ASSERT_TRUE(g.Until([&] { return Won(g); }, 20));
}

int CountEvents(GameTestContext& g, const std::string& name) {
    const auto& lines = g.GetScene().FindObjectOfType<PersistentManagerRoot>()->services->analytics.Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return nlohmann::json::parse(line)["name"] == name;
    }));
}

TEST(ProgressFlow, ALevelBelowOneShowsAndPlaysAsOneAndTheLastLevelNumberStays) {
    {
        GameTestContext g(kShortLevel, R"({"levelNumber": -5})");
        EXPECT_EQ(TextOf(g, "LevelText"), "LEVEL 1");  // the test platform names no language: English
        PlayToTheWinScreen(g);
        EXPECT_EQ(g.SavedFile().levelNumber, 2);
    }
    // At the top the level number and the coin total stop instead of wrapping round.
    GameTestContext g(kShortLevel, R"({"levelNumber": 2147483647, "coin": 2147483646})");
    PlayToTheWinScreen(g);
    EXPECT_EQ(g.SavedFile().levelNumber, INT_MAX);
    EXPECT_EQ(g.SavedFile().coin, INT_MAX);
    g.Seconds(6);
    EXPECT_EQ(TextOf(g, "CurrencyText"), "2147483647 $");
}

TEST(ProgressFlow, AWinWithoutACandleOfferOpensNoPanelAndTheShopClaimsTheLastGlitter) {
    // Level 118: past the last candle offer, the last glitter's (111–118) complete.
    GameTestContext g(kShortLevel, R"({"levelNumber": 118})");
    PlayToTheWinScreen(g);
    g.Seconds(4);
    EXPECT_TRUE(Named(g, "OfferArea").ActiveSelf());
    EXPECT_FALSE(Named(g, "RewardedOfferCanvas").ActiveSelf());
    ASSERT_TRUE(g.Until([&] { return g.Press("loseItButton"); }, 5));
    g.Seconds(1);
    ASSERT_TRUE(g.Press("shopButton"));
    g.Seconds(0.5);
    ASSERT_TRUE(g.Press("glitterTabButton"));
    ASSERT_TRUE(g.Press("glitterButton17"));
    g.Seconds(0.5);
    EXPECT_EQ(g.SavedFile().glitterUpgradesPurchased, (std::vector<int>{0, 17}));
    EXPECT_EQ(g.SavedFile().chosenGlitterIndex, 17);
}

TEST(ProgressFlow, TheShopOffersNoVideoForAnItemItsClaimWouldNotUnlock) {
    // No candle owned at all: item 0 is worn, but no offer unlocks it; item 1 has its offer (1–3).
    GameTestContext g(kShortLevel, R"({"levelNumber": 5, "candleUpgradesPurchased": []})");
    ASSERT_TRUE(g.Press("shopButton"));
    EXPECT_FALSE(Named(g, "candleButton0").GetComponent<UiButton>()->interactable);
    EXPECT_FALSE(g.Press("candleButton0"));
    g.Seconds(0.5);
    EXPECT_EQ(CountEvents(g, "rw_offer_item_success"), 0);
    EXPECT_TRUE(g.SavedFile().candleUpgradesPurchased.empty());

    ASSERT_TRUE(g.Press("candleButton1"));
    g.Seconds(0.5);
    EXPECT_EQ(CountEvents(g, "rw_offer_item_success"), 1);
    EXPECT_EQ(g.SavedFile().candleUpgradesPurchased, std::vector<int>{1});
}

}  // namespace
}  // namespace wx::test
