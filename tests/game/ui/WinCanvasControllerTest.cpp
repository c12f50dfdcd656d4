/*
 * Checks the win screen against what the player sees. Most tests show it through GameUiFixture
 * with chosen scores and offers; two play a short level in GameTestContext, so that the session,
 * the saved coins and the tower's count take part. The helpers map the needle's tip through the UI
 * placements into the dial picture and match colours there, which ties the multiplier to the drawn
 * zone and not to an angle table. The count, the swing and the offer fill run over frames, so the
 * simulated times add up from the moment the screen is shown.
 */
#include "engine/core/Transform.h"
#include "engine/graphics/SceneRenderer.h"
#include "engine/graphics/TextLabel.h"
#include "engine/render/Texture.h"
#include "engine/text/FontAtlas.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/Coins.h"
#include "game/core/EventManager.h"
#include "game/session/SessionManager.h"
#include "game/stack/PriceManager.h"
#include "game/ui/GameUiFixture.h"
#include "game/ui/ItemPictures.h"
#include "game/ui/WinCanvasController.h"

#include "support/GameTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace wx {
namespace {

using test::GameTestContext;
using test::GameUiFixture;

// The dial picture's colour at a canvas point; clear outside the picture.
glm::u8vec4 DialColourAt(const Scene& scene, glm::vec2 canvas) {
    // The dial and its components are used without a null check, so the scene must already hold a
    // built win screen.
    const SceneObject* dial = scene.FindByName("MultiplierDial");
    const UiPlacement dialAt = dial->GetComponent<UiRect>()->Placement();
    const Texture& picture = *dial->GetComponent<UiImage>()->sprite;
    // The inverse takes the canvas point into the dial's own rectangle, undoing any turn and
    // scale. Subtracting min and dividing by the size gives 0 to 1 across the picture: the dial's
    // centre becomes (0.5, 0.5).
    const glm::vec2 uv =
        (glm::vec2(glm::inverse(dialAt.toCanvas) * glm::vec3(canvas, 1.0f)) - dialAt.min) / dialAt.Size();
    // The upper bound is excluded because uv 1 would index one pixel past the end: in a picture
    // 256 wide, pixel 256 where the last is 255. The clear colour has alpha 0, which the swing
    // test below reads as off the dial.
    if (uv.x < 0 || uv.x >= 1 || uv.y < 0 || uv.y >= 1) return glm::u8vec4(0);
    return picture.GetPixel(static_cast<int>(uv.x * static_cast<float>(picture.Width())),
                            static_cast<int>(uv.y * static_cast<float>(picture.Height())));
}

// Where the needle's tip is drawn, in canvas units: the tip of its picture (64 × 256) is at (32, 250).
glm::vec2 NeedleTip(const Scene& scene) {
    const UiPlacement needle = scene.FindByName("MultiplierArrow")->GetComponent<UiRect>()->Placement();
    // The tip is given as fractions of the picture, 32/64 = 0.5 across and 250/256 up from min, so
    // it stays right at whatever size the needle is laid out. ToCanvas then applies the needle's
    // present turn.
    return needle.ToCanvas(needle.min + needle.Size() * glm::vec2(0.5f, 250.0f / 256.0f));
}

// The dial as the player sees it: the zone label whose arc of the dial picture has the colour under
// the needle's tip (the nearest such label, so the two x3 and the two x2 arcs stay apart). Null
// while the tip is over a line between zones.
const UiText* ZoneUnderNeedle(const Scene& scene) {
    const SceneObject* dial = scene.FindByName("MultiplierDial");
    const auto colourAt = [&](glm::vec2 canvas) { return DialColourAt(scene, canvas); };
    const glm::vec2 tip = NeedleTip(scene);
    const glm::u8vec4 under = colourAt(tip);
    const UiText* nearest = nullptr;
    // Larger than any distance on the canvas, so the first matching label is always taken.
    float nearestDistance = 1e9f;
    for (const Transform* child : dial->GetTransform().Children()) {
        const UiText* label = child->Owner().GetComponent<UiText>();
        if (!label || child->Owner().name != "DialZone") continue;
        const UiPlacement labelAt = child->Owner().GetComponent<UiRect>()->Placement();
        const glm::vec2 at = labelAt.ToCanvas((labelAt.min + labelAt.max) * 0.5f);
        // The colours must be equal to the last bit. That needs each arc to have one flat colour,
        // and it is why a tip on a blended or line pixel matches no label. Only the dial picture
        // is sampled, so the label's own letters do not disturb the colour at its centre.
        if (colourAt(at) != under) continue;
        // With the tip in the left x2 arc both x2 labels match by colour, and the left one wins by
        // being nearer.
        const float d = glm::distance(at, tip);
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = label;
        }
    }
    return nearest;
}

// The multiplier video pays the zone the needle is drawn over when the button is pressed, on
// either side of the dial; each zone is pressed on the first frame the needle is drawn in it,
// as close to its edge as the swing comes.
TEST(WinScreen, TheVideoPaysTheZoneTheNeedleIsDrawnOver) {
    // Two candles before the finish line give the run a small tower to score, so the reward has
    // something to multiply.
    const char* level = R"({"objects": [
        {"type": "platform", "position": [0, 0, 40], "size": [6, 1, 100]},
        {"type": "candle", "position": [0, 0, 5]}, {"type": "candle", "position": [0, 0, 8]},
        {"type": "finishLine", "position": [0, 0, 20], "size": [6, 3, 1]}]})";
    for (size_t zone = 0; zone < 5; ++zone) {
        SCOPED_TRACE(zone);
        // A new game for each zone, since a press takes the multiplier and changes the saved
        // coins.
        GameTestContext g(level);
        g.TapTrack();
        ASSERT_TRUE(
            g.Until([&] { return g.Session()->GetOutcome() != SessionManager::Outcome::Running; }, 20));
        g.Seconds(3);  // the score has counted up
        const Transform& dial = g.GetScene().FindByName("MultiplierDial")->GetTransform();
        // Zones are told apart by their place among the dial's children and not by their text,
        // because x2 and x3 each appear twice.
        std::vector<const UiText*> zones;
        for (const Transform* child : dial.Children())
            if (child->Owner().name == "DialZone") zones.push_back(child->Owner().GetComponent<UiText>());
        // This must hold before zones[zone] is used below.
        ASSERT_EQ(zones.size(), 5u);
        ASSERT_TRUE(g.Until([&] { return ZoneUnderNeedle(g.GetScene()) == zones[zone]; }, 3));
        const int drawn = std::stoi(zones[zone]->text.substr(1));  // "x3" → 3
        // Price and coins are read before the press, so the difference afterwards comes from the
        // reward alone.
        const float price = g.GetScene().FindObjectOfType<PriceManager>()->GetPrice();
        const int coins = g.SavedFile().coin;
        ASSERT_TRUE(g.Press("multiplierButton"));
        // Leaves time for the reward to be paid and to reach the save file.
        g.Seconds(1);
        // The factor comes from the label under the needle. A game that paid x2 while the needle
        // was drawn over x3 would differ here.
        EXPECT_EQ(g.SavedFile().coin, coins + MultiplierReward(price, drawn)) << zones[zone]->text;
    }
}

// Through a whole swing, both ends included, the needle's tip stays on the dial's picture and no
// corner of the needle reaches the multiplier button under the dial.
TEST(WinScreen, TheNeedleSwingsOnlyOverTheDial) {
    GameUiFixture f;
    f.m->ShowWinCanvas(10, 0, false, nullptr, nullptr, 0, 0, false, nullptr, false);
    const Scene& scene = f.ctx.GetScene();
    const UiPlacement button = f.Named("multiplierButton").GetComponent<UiRect>()->Placement();
    // Bringing the needle's corners into the button's own space makes the overlap test a plain
    // range check, whatever turn or scale the button has.
    const glm::mat3 toButton = glm::inverse(button.toCanvas);
    float widest = 0;
    for (int frame = 0; frame < 2 * 50 + 10; ++frame) {
        f.ctx.Step();
        const float turn = f.Named("MultiplierArrow").GetTransform().LocalEulerAngles().z;
        // Angles read from 0 to 360, so a turn of 110° the other way reads 250°; the smaller of
        // 250 and 360 - 250 gives 110 again.
        widest = std::max(widest, std::min(turn, 360.0f - turn));
        EXPECT_GT(DialColourAt(scene, NeedleTip(scene)).a, 0) << "at " << turn << "°";
        const UiPlacement needle = f.Named("MultiplierArrow").GetComponent<UiRect>()->Placement();
        // These are the corners of the needle's rectangle, which may reach further than its
        // visible pixels, so the check is stricter than the eye.
        for (glm::vec2 corner : {needle.min, needle.max, glm::vec2(needle.min.x, needle.max.y),
                                 glm::vec2(needle.max.x, needle.min.y)}) {
            const glm::vec2 in = glm::vec2(toButton * glm::vec3(needle.ToCanvas(corner), 1.0f));
            EXPECT_FALSE(in.x >= button.min.x && in.x <= button.max.x && in.y >= button.min.y &&
                         in.y <= button.max.y)
                << "at " << turn << "°";
        }
    }
    // A needle that stood still would pass every check in the loop; this rules that out. The limit
    // lies a little under the 110° end because a frame need not land exactly on it.
    EXPECT_GT(widest, 105.0f) << "the swing reached its ends";
}

// The score card shows the level's score: the tower's own count, a world label under the screen,
// would otherwise show through beside the cards and the dial.
TEST(WinScreen, TheTowersCountIsNotDrawnUnderTheWinScreen) {
    GameTestContext g(R"({"objects": [
        {"type": "platform", "position": [0, 0, 40], "size": [6, 1, 100]},
        {"type": "candle", "position": [0, 0, 5]}, {"type": "candle", "position": [0, 0, 8]},
        {"type": "finishLine", "position": [0, 0, 20], "size": [6, 3, 1]}]})");
    // A real atlas is loaded because the labels are laid out with its glyphs when the render list
    // is built.
    auto font = std::make_shared<FontAtlas>();
    std::string error;
    ASSERT_TRUE(font->Load(std::string(WX_ASSETS_DIR) + "/fonts/ui_atlas.png",
                           std::string(WX_ASSETS_DIR) + "/fonts/ui_atlas.json", &error))
        << error;
    const TextLabel& count = *g.GetScene().FindByName("MoneyCount")->GetComponent<TextLabel>();
    // Builds the render list for the present frame and looks for the entry that points at this
    // label's own layout. Comparing addresses keeps another label with the same digits from
    // counting; it relies on Layout returning the same stored object for the same font.
    const auto drawn = [&] {
        RenderList list;
        EXPECT_TRUE(SceneRenderer(font).Build(g.GetScene(), 540, 960, list));
        return std::any_of(list.worldTexts.begin(), list.worldTexts.end(),
                           [&](const WorldText& t) { return t.layout == &count.Layout(*font); });
    };
    g.TapTrack();
    ASSERT_TRUE(g.Until([&] { return count.text != "0"; }, 20));
    // Also proves that the lookup can find the label, without which the checks for false below
    // would mean nothing.
    EXPECT_TRUE(drawn()) << "the count rises with the tower";
    ASSERT_TRUE(g.Until([&] { return g.Session()->GetOutcome() != SessionManager::Outcome::Running; }, 20));
    // Checked at 0, 1 and 2 s, so the moment the screen comes up is covered as well as the settled
    // screen.
    for (int second = 0; second < 3; ++second) {
        EXPECT_FALSE(drawn()) << second << " s into the win screen";
        g.Seconds(1);
    }
}

TEST(WinScreen, CountsScoreThenCoinsAndShowsTheBanner) {
    for (bool highScore : {true, false}) {
        GameUiFixture f;
        f.m->ShowWinCanvas(137, 1250, highScore, nullptr, nullptr, 0, 0, false, nullptr, false);
        WinCanvasController& win = *f.ui.win;
        // During the fade nothing is counted yet; the multiplied label follows the raw score.
        f.ctx.Simulate(0.3);
        EXPECT_EQ(f.TextOf("AchievedScore"), "0");
        // 1.1 s after showing, the score is still counting, so it must lie strictly between 0 and
        // 137.
        f.ctx.Simulate(0.8);
        const int partway = win.RawScore();
        EXPECT_GT(partway, 0);
        EXPECT_LT(partway, 137);
        // The label uses the multiplier under the moving needle at this moment: a raw score of 50
        // over x3 would read 150.
        EXPECT_EQ(f.TextOf("MultipliedScore"), std::to_string(partway * win.CalculateMultiplier()));
        // At 2.3 s the count has ended, and the button offers the plain score without a
        // multiplier.
        f.ctx.Simulate(1.2);
        EXPECT_EQ(f.TextOf("AchievedScore"), "137");
        EXPECT_EQ(f.TextOf("LoseItText"), "获得 137");
        f.ctx.Simulate(2.0);
        // The score has been added to the coins passed in: 1250 + 137 = 1387.
        EXPECT_EQ(f.TextOf("CurrencyText"), "1387 $") << "the coin panel keeps its format";
        EXPECT_FLOAT_EQ(f.Named("HighScoreBanner").GetComponent<UiCanvasGroup>()->alpha,
                        highScore ? 1.0f : 0.0f);
        // The coin panel came over to the win screen and pulsed back to its size.
        EXPECT_EQ(f.Named("CurrencyPanel").GetTransform().Parent(), &win.GetTransform());
        EXPECT_NEAR(f.Named("CurrencyPanel").GetTransform().localScale.x, 1.0f, 1e-4f);
    }
}

TEST(WinScreen, WhatFliesToTheCoinPanelIsItsCoin) {
    GameUiFixture f;
    f.m->ShowWinCanvas(20, 0, false, nullptr, nullptr, 0, 0, false, nullptr, false);
    const auto coin = f.Named("CoinIcon").GetComponent<UiImage>()->sprite;
    int flying = 0;
    // Stops after the first frame in which something flies, or gives up after 180; the inner loop
    // still checks every piece of that frame.
    for (int i = 0; i < 180 && flying == 0; ++i) {
        f.ctx.Step();
        for (const Transform* child : f.ui.win->GetTransform().Children()) {
            const UiImage* image = child->Owner().GetComponent<UiImage>();
            // The name with "(copy)" picks out the clones and leaves the template aside, and
            // inactive clones are not on screen.
            if (!image || !child->Owner().ActiveSelf() || child->Owner().name != "CrystalTemplate (copy)")
                continue;
            ++flying;
            // Both must share one texture object; a second picture that only looks alike would
            // fail.
            EXPECT_EQ(image->sprite.get(), coin.get());
        }
    }
    EXPECT_GT(flying, 0) << "something flies while the coins count up";
}

TEST(WinScreen, LoseItButtonAfterItsDelayAndNextTakesOnePress) {
    GameUiFixture f;
    // Set before the screen is shown, so that the delay started there uses it. The checks fall at
    // 0.45 s and 0.55 s, on either side of 0.5.
    f.settings.loseItButtonDelay = 0.5f;
    f.m->ShowWinCanvas(0, 10, false, nullptr, nullptr, 0, 0, false, nullptr, false);
    f.ctx.Simulate(0.45);
    EXPECT_FALSE(f.Named("loseItButton").ActiveSelf());
    f.ctx.Simulate(0.1);
    EXPECT_TRUE(f.Named("loseItButton").ActiveSelf());
    // A score of 0 counts nothing.
    f.ctx.Simulate(2.0);
    EXPECT_EQ(f.TextOf("AchievedScore"), "0");
    EXPECT_EQ(f.TextOf("MultipliedScore"), "0");
    EXPECT_EQ(f.TextOf("LoseItText"), "获得 0");

    struct Counter {
        int n = 0;
        void On() { ++n; }
    } counter;
    const auto handler = EventManager::Action::Of<&Counter::On>(&counter);
    EventManager::SubscribeNextClicked(handler);
    EXPECT_TRUE(f.Press("loseItButton"));
    // The first press uses the button up, so a double tap cannot raise the event twice.
    EXPECT_FALSE(f.Press("loseItButton"));
    EventManager::UnsubscribeNextClicked(handler);
    EXPECT_EQ(counter.n, 1);
}

TEST(WinScreen, TakingTheMultiplierFreezesTheArrow) {
    GameUiFixture f;
    f.m->ShowWinCanvas(40, 0, false, nullptr, nullptr, 0, 0, false, nullptr, false);
    Transform& arrow = f.Named("MultiplierArrow").GetTransform();
    float largest = 0;
    for (int i = 0; i < 200; ++i) {  // a whole swing reaches both ends
        f.ctx.Step();
        const float z = arrow.LocalEulerAngles().z;
        // Folds the angle to its distance from upright, so that 250° counts as 110° and both sides
        // of the swing compare alike.
        const float a = z < 180 ? z : 360 - z;
        largest = std::max(largest, a);
    }
    EXPECT_NEAR(largest, 110.0f, 3.0f);
    while (!ZoneUnderNeedle(f.ctx.GetScene())) f.ctx.Step();
    // This is more than a read: taking the multiplier also stops the arrow, as the checks 3 s
    // later show. The wait for a zone comes first because ZoneUnderNeedle returns null on a line
    // between zones and its result is dereferenced below.
    const int m = f.m->GetMultiplier();
    const float stoppedAt = arrow.LocalEulerAngles().z;
    EXPECT_EQ("x" + std::to_string(m), ZoneUnderNeedle(f.ctx.GetScene())->text);
    const std::string label = f.TextOf("MultipliedScore");
    f.ctx.Simulate(3.0);
    EXPECT_FLOAT_EQ(arrow.LocalEulerAngles().z, stoppedAt);
    EXPECT_EQ(f.TextOf("MultipliedScore"), label);
    // The raw score of 40 was fully counted during the swing, so a stop on x3 must read 120.
    EXPECT_EQ(label, std::to_string(40 * m));
}

// The offer area after ShowWinCanvas with one candle picture and one glitter picture.
struct OfferCase {
    const char* name;
    // Whether ShowWinCanvas gets candle pictures; without them it gets null for both.
    bool candleOffer;
    // The filled share before and after this level, 0 to 1. A negative fill stands for an offer
    // that has not begun, which shows its picture but fills nothing.
    float last, fill;
    // Which offers are complete. The panel has room for one, and the candle goes first when both
    // are.
    bool candleClaimable, glitterClaimable;
    const char* percent;       // offer label at the end ("" untouched)
    const char* panelPicture;  // picture on the rewarded panel, nullptr: no panel
};

TEST(WinScreen, OfferFillsAndOpensThePanelForACompleteOffer) {
    // The first row fills from 1/3 to 2/3, and 0.6667 is written rounded, as 67% and not 66%. The
    // rows without a fill expect the percent text to stay empty.
    const OfferCase cases[] = {
        {"second of three levels", true, 1.0f / 3, 2.0f / 3, false, false, "67%", nullptr},
        {"last level of the candle offer", true, 0.75f, 1.0f, true, false, "100%", "pic_candle_heart"},
        {"glitter complete meanwhile", true, 0.25f, 0.5f, false, true, "50%", "pic_glitter_stars"},
        {"both complete", true, 0.5f, 1.0f, true, true, "100%", "pic_candle_heart"},
        // Nothing to fill: no panel, even for a complete glitter offer.
        {"no offer at all", false, 0, 0, false, false, "", nullptr},
        {"no candle offer, glitter complete", false, 0, 0, false, true, "", nullptr},
        {"offer starts later", true, 0, -0.5f, false, false, "", nullptr},
        {"offer starts later, glitter complete", true, 0, -0.5f, false, true, "", nullptr},
    };
    // Both languages write the percent sign after the number.
    for (const Language language : {Language::Chinese, Language::English})
        for (const OfferCase& c : cases) {
            GameUiFixture f(nullptr, language);
            // The times below depend on these two values, which must be set before the screen is
            // shown: a fill of 1 s is under way at 1.5 s and over at 2.1 s.
            f.settings.levelEndOfferFillDuration = 1.0f;
            f.settings.loseItButtonDelay = 0.5f;
            const auto candle = c.candleOffer ? ItemPicture("pic_candle_heart") : nullptr;
            const auto unfilled = c.candleOffer ? ItemPicture("pic_candle_heart_unfilled") : nullptr;
            UiImage* offer = f.Named("offerImage").GetComponent<UiImage>();
            // Kept from before the call, to show later that a missing offer leaves the picture
            // alone.
            const auto built = offer->sprite;
            f.m->ShowWinCanvas(10, 0, false, candle, unfilled, c.last, c.fill, c.candleClaimable,
                               ItemPicture("pic_glitter_stars"), c.glitterClaimable);
            const bool fills = c.candleOffer && c.fill >= 0;
            // No frame has run yet: the call itself must raise the blocker, and it comes down once
            // the fill is over.
            EXPECT_EQ(f.Named("Blocker").ActiveSelf(), fills) << c.name;
            EXPECT_TRUE(f.Named("OfferArea").ActiveSelf()) << c.name;
            EXPECT_EQ(offer->sprite, c.candleOffer ? candle : built)
                << c.name << ": without an offer, as built";
            if (c.candleOffer) {
                EXPECT_EQ(f.Named("unfilledOfferImage").GetComponent<UiImage>()->sprite, unfilled) << c.name;
            }
            f.ctx.Simulate(1.5);  // halfway through the fill
            if (fills) {
                EXPECT_GT(offer->fillAmount, c.last) << c.name;
                EXPECT_LT(offer->fillAmount, c.fill) << c.name;
            }
            f.ctx.Simulate(0.6);
            EXPECT_FALSE(f.Named("Blocker").ActiveSelf()) << c.name;
            EXPECT_EQ(f.TextOf("offerPercent"), c.percent) << c.name;
            if (fills) {
                EXPECT_FLOAT_EQ(offer->fillAmount, c.fill) << c.name;
            }
            SceneObject& panel = f.Named("RewardedOfferCanvas");
            EXPECT_EQ(panel.ActiveSelf(), c.panelPicture != nullptr) << c.name;
            // The rest is about the open panel, so rows without one end here.
            if (!c.panelPicture) continue;
            EXPECT_EQ(f.Named("rewardedOfferImage").GetComponent<UiImage>()->sprite,
                      ItemPicture(c.panelPicture))
                << c.name;
            // The panel's decline button waits for loseItButtonDelay as well: still hidden now,
            // and there after another 0.55 s, which is more than the 0.5 s set above.
            EXPECT_FALSE(f.Named("rewardedLoseItButton").ActiveSelf()) << c.name;
            f.ctx.Simulate(0.55);
            EXPECT_TRUE(f.Press("rewardedLoseItButton")) << c.name;
            EXPECT_FALSE(panel.ActiveSelf()) << c.name;
        }
}

TEST(WinScreen, ClaimAndMultiplierButtonsStartTheirRewardedFlows) {
    GameUiFixture f;
    int offers = 0, multipliers = 0;
    f.ui.links->OnOfferRewardedClicked = [&] { ++offers; };
    // The handler takes the multiplier itself, which stops the arrow that the last check looks at.
    f.ui.links->OnMultiplierRewardedClicked = [&] {
        ++multipliers;
        f.m->GetMultiplier();
    };
    f.m->ShowWinCanvas(10, 0, false, ItemPicture("pic_candle_star"), ItemPicture("pic_candle_star_unfilled"),
                       0.5f, 1.0f, true, nullptr, false);
    // By now the fill from 0.5 to 1 is over and the panel for the complete offer is open, so its
    // claim button can be pressed.
    f.ctx.Simulate(2.2);
    EXPECT_TRUE(f.Press("rewardedOfferClaimButton"));
    EXPECT_EQ(offers, 1);
    // The panel lies over the win screen, so it is closed before the multiplier button is pressed.
    f.m->HideRewardedUI();
    EXPECT_TRUE(f.Press("multiplierButton"));
    EXPECT_EQ(multipliers, 1);
    EXPECT_FALSE(f.ui.win->ArrowTurning());
}

}  // namespace
}  // namespace wx
