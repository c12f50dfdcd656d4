/*
 * Checks the shop from two sides. ShopFixture opens it on a small catalogue and answers its links
 * from plain fields, so the tests can set the level and the choices and read back what a press
 * asked for. The GameTestContext tests run the whole game instead, where a press goes on to a
 * video or a coin purchase and the result is read from the save file. In both, the frame sprites,
 * captions and preview picture show how the shop presents each item's state.
 */
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ui/GameUiFixture.h"
#include "game/ui/ItemPictures.h"
#include "game/ui/ShopUIController.h"
#include "game/ui/UiSprites.h"
#include "support/GameTestContext.h"

#include <gtest/gtest.h>

#include <vector>

namespace wx {
namespace {

using test::GameTestContext;
using test::GameUiFixture;

// A shop over a small catalogue with the choices kept here, as the item manager would keep them.
struct ShopFixture : GameUiFixture {
    // The base constructor has already built the UI from the shipped settings; the lists and links
    // are replaced here, before a test opens the shop. The first two values of an item are whether
    // it is owned and its level limit.
    ShopFixture() {
        settings.candleItems = {{true, 0, "", "pic_candle_pillar", ""},
                                {false, 3, "", "pic_candle_star", ""},
                                {true, 4, "", "pic_candle_heart", ""}};
        settings.glitterItems = {{true, 0, "", "pic_glitter_sparkle"}, {true, 2, "", "pic_glitter_stars"}};
        ui.links->GetCurrentCandleIndex = [this] { return candle; };
        ui.links->GetCurrentGlitterIndex = [this] { return glitter; };
        ui.links->SetCurrentCandle = [this](int i) {
            candle = i;
            // Counts every call, including one that picks the item already chosen, which `candle`
            // alone could not show.
            ++choices;
        };
        ui.links->SetCurrentGlitter = [this](int i) { glitter = i; };
        // Only records the request: no video runs and nothing becomes owned in this fixture.
        ui.links->OnItemRewardedClicked = [this](int endLevel) { claims.push_back(endLevel); };
    }
    UiImage& Frame(const std::string& button) { return *Named(button).GetComponent<UiImage>(); }
    // Relies on the icon being the button's first child.
    UiImage& IconOf(const std::string& button) {
        return *Named(button).GetTransform().Child(0)->Owner().GetComponent<UiImage>();
    }

    int candle = 0, glitter = 0, choices = 0;
    std::vector<int> claims;
};

TEST(Shop, ItemsShowOnceTheirLevelLimitIsPassed) {
    ShopFixture f;
    // The limit must be exceeded, not just reached: with a limit of 3 the star is locked on level
    // 3 and shown on level 4.
    f.level = 3;  // the star's limit: still locked
    f.m->ShowShop();
    EXPECT_EQ(f.Frame("candleButton0").sprite, UiSprites::FrameSelected());
    EXPECT_EQ(f.Frame("candleButton1").sprite, UiSprites::FrameLocked());
    EXPECT_FALSE(f.IconOf("candleButton1").IsEnabled());
    EXPECT_FALSE(f.Press("candleButton1"));
    EXPECT_EQ(f.Frame("candleButton2").sprite, UiSprites::FrameLocked()) << "owned, but not yet shown";
    EXPECT_EQ(f.Named("previewImage").GetComponent<UiImage>()->sprite, ItemPicture("pic_candle_pillar"));

    // The level changes while the shop is closed, and opening it again brings the frames up to
    // date.
    f.m->HideShop();
    f.level = 4;
    f.m->ShowShop();
    EXPECT_EQ(f.Frame("candleButton1").sprite, UiSprites::FrameAdLocked());
    EXPECT_EQ(f.IconOf("candleButton1").sprite, ItemPicture("pic_candle_star"));
    EXPECT_TRUE(f.IconOf("candleButton1").IsEnabled());
    EXPECT_TRUE(f.Press("candleButton1"));
    EXPECT_EQ(f.claims, std::vector<int>{3}) << "a shown, unowned item starts the claim with its limit";
    // The press asked for a claim but chose nothing, so the first candle stays current.
    EXPECT_EQ(f.candle, 0);
}

TEST(Shop, ChoosingMarksTheChosenItem) {
    ShopFixture f;
    // Level 10 is past all the limits in the small catalogue, so ownership alone decides what a
    // press does.
    f.level = 10;
    f.m->ShowShop();
    EXPECT_TRUE(f.Press("candleButton2"));
    EXPECT_EQ(f.candle, 2);
    EXPECT_EQ(f.Frame("candleButton2").sprite, UiSprites::FrameSelected());
    EXPECT_EQ(f.Frame("candleButton0").sprite, UiSprites::FrameUnlocked());
    EXPECT_TRUE(f.Press("candleButton2"));
    EXPECT_EQ(f.choices, 2) << "pressing the chosen item chooses (and saves) it again";
}

// The claim as the game runs it: the press starts the video, its reward owns and chooses the item,
// and the open shop marks it at once.
TEST(Shop, AClaimedItemIsOwnedChosenAndMarkedWhenTheVideoPays) {
    GameTestContext g(R"({"objects": [{"type": "platform", "position": [0, 0, 40], "size": [6, 1, 100]},
        {"type": "finishLine", "position": [0, 0, 20], "size": [6, 3, 1]}]})",
                      R"({"levelNumber": 5})");
    const auto frame = [&](const char* button) {
        return g.GetScene().FindByName(button)->GetComponent<UiImage>()->sprite;
    };
    ASSERT_TRUE(g.Press("shopButton"));
    EXPECT_EQ(frame("candleButton1"), UiSprites::FrameAdLocked());
    ASSERT_TRUE(g.Press("candleButton1"));
    // Leaves time for the video to finish and pay. The shop is not reopened, so the frames checked
    // below were updated while it was open.
    g.Seconds(0.5);
    EXPECT_EQ(g.SavedFile().candleUpgradesPurchased, (std::vector<int>{0, 1}));
    EXPECT_EQ(g.SavedFile().chosenCandleIndex, 1);
    EXPECT_EQ(frame("candleButton1"), UiSprites::FrameSelected());
    EXPECT_EQ(frame("candleButton0"), UiSprites::FrameUnlocked());
    EXPECT_EQ(g.GetScene().FindByName("previewImage")->GetComponent<UiImage>()->sprite,
              ItemPicture("pic_candle_star"));
}

TEST(Shop, TabsSwitchTheGridAndThePreview) {
    ShopFixture f;
    f.level = 5;
    // Starts on the second glitter, so the preview after the tab switch must come from the glitter
    // choice and not from a default first item.
    f.glitter = 1;
    f.m->ShowShop();
    EXPECT_FALSE(f.Press("glitterButton1")) << "the glitter tab is closed";
    EXPECT_TRUE(f.Press("glitterTabButton"));
    EXPECT_EQ(f.Named("previewImage").GetComponent<UiImage>()->sprite, ItemPicture("pic_glitter_stars"));
    EXPECT_TRUE(f.Press("glitterButton0"));
    EXPECT_EQ(f.glitter, 0);
    EXPECT_EQ(f.Named("previewImage").GetComponent<UiImage>()->sprite, ItemPicture("pic_glitter_sparkle"));
    // The candle choice was never touched, so its preview returns to the first candle, whatever
    // was picked among the glitters.
    EXPECT_TRUE(f.Press("candleTabButton"));
    EXPECT_EQ(f.Named("previewImage").GetComponent<UiImage>()->sprite, ItemPicture("pic_candle_pillar"));
}

}  // namespace
}  // namespace wx

namespace wx {
namespace {

// Buying with coins as the game runs it: an item whose offer is over goes for its price when the
// coins reach it and for a video when they fall short; one whose offer is still to come is won
// only there, and its caption says at which level.
TEST(Shop, CoinsBuyAnItemWhoseOfferIsOverAndAShortBalanceFallsBackToTheVideo) {
    constexpr int kStarPrice = 450;  // the shipped star (offer 1–3)
    // The balances sit on and around the price: 450 - 450 leaves 0, 457 - 450 leaves 7, and 449 is
    // one short, so nothing is spent and the caption offers the video beside the price.
    const struct {
        int coins;
        int coinsAfter;
        const char* caption;
    } cases[] = {
        {kStarPrice, 0, "450"}, {kStarPrice + 7, 7, "450"}, {kStarPrice - 1, kStarPrice - 1, "450 / AD"}};
    for (const auto& c : cases) {
        GameTestContext g(R"({"objects": [{"type": "platform", "position": [0, 0, 40], "size": [6, 1, 100]},
            {"type": "finishLine", "position": [0, 0, 20], "size": [6, 3, 1]}]})",
                          R"({"levelNumber": 5, "coin": )" + std::to_string(c.coins) + "}");
        ASSERT_TRUE(g.Press("shopButton"));
        const auto caption = [&](const char* name) {
            return g.GetScene().FindByName(name)->GetComponent<UiText>()->text;
        };
        EXPECT_EQ(caption("candleButton1Caption"), c.caption) << c.coins;
        EXPECT_EQ(caption("candleButton2Caption"), "LV 7") << "the heart's offer ends on level 7";
        // Level 5 comes before the end of the heart's offer on level 7, so the button refuses the
        // press whatever the balance is.
        EXPECT_FALSE(g.Press("candleButton2"));
        ASSERT_TRUE(g.Press("candleButton1"));
        // The same wait serves both ways of paying; in the short case the video has to finish
        // within it.
        g.Seconds(0.5);
        EXPECT_EQ(g.SavedFile().coin, c.coinsAfter) << c.coins;
        // Coins and video end in the same ownership and choice, so only the balance tells the
        // cases apart.
        EXPECT_EQ(g.SavedFile().candleUpgradesPurchased, (std::vector<int>{0, 1})) << c.coins;
        EXPECT_EQ(g.SavedFile().chosenCandleIndex, 1);
        EXPECT_EQ(caption("candleButton1Caption"), "") << "an owned item needs no caption";
    }
}

}  // namespace
}  // namespace wx
