/*
 * Plays small levels, written as JSON, through the game's own scenes and checks the outcome, the
 * coins, the saved file and the screens. A test builds a context from a level and a save, taps the
 * track to start, and steps frames until the session's outcome is no longer Running; then it reads
 * labels, wall layers and the save. Some tests set the chain's worth directly and raise the
 * level-completed event instead of running to the finish. Loading the next level replaces the
 * session object, so it is looked up again through the context, and a changed handle is the sign
 * that the level has changed.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SceneEnvironment.h"
#include "engine/graphics/TextLabel.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRaycast.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"
#include "game/core/ScreenTexts.h"
#include "game/levelend/LevelEndWall.h"
#include "game/levelend/LevelEndWallLayer.h"
#include "game/session/SessionManager.h"
#include "game/stack/FrontStackMovementManager.h"
#include "game/stack/PlayerMovementController.h"
#include "game/stack/PriceManager.h"
#include "game/ui/ItemPictures.h"
#include "game/ui/LevelBackgrounds.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/WinCanvasController.h"
#include "services/PublisherServices.h"
#include "support/GameTestContext.h"
#include "support/MeshChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace wx::test {
namespace {

// A short level: a few candles, a coin and the finish close by.
const char* kShortLevel = R"({"objects": [
    {"type": "platform", "position": [0, 0, 40], "size": [6, 1, 100]},
    {"type": "candle", "position": [0, 0, 5]}, {"type": "candle", "position": [0, 0, 8]},
    {"type": "coin", "position": [0, 0, 11], "coinValue": 7},
    {"type": "finishLine", "position": [0, 0, 20], "size": [6, 3, 1]}]})";

// Writes only these three fields, so SaveWith(0, 40) gives coin 0, playerHighScore 40 and
// levelNumber 1, and the rest of the save is left unnamed.
std::string SaveWith(int coin, int highScore, int level = 1) {
    return R"({"coin":)" + std::to_string(coin) + R"(,"playerHighScore":)" + std::to_string(highScore) +
           R"(,"levelNumber":)" + std::to_string(level) + "}";
}

// Looked up at each call, because a newly loaded level has its own character. There must be one in
// the scene.
PlayerMovementController& Player(GameTestContext& g) {
    return *g.GetScene().FindObjectOfType<PlayerMovementController>();
}

// True for a loss as well as a win, so a test that needs a win checks the outcome too.
bool Ended(GameTestContext& g) {
    return g.Session()->GetOutcome() != SessionManager::Outcome::Running;
}

// The number a screen label starts with ("107 $" → 107).
int ShownNumber(GameTestContext& g, const char* label) {
    // stoi stops at the first character that isn't part of the number and throws when the text
    // doesn't start with one.
    return std::stoi(g.GetScene().FindByName(label)->GetComponent<UiText>()->text);
}

TEST(SessionFlow, PressesOnButtonsDoNotStartTheRunAndNeitherDoesATapRightAfterAMenuCloses) {
    GameTestContext g(kShortLevel);
    ASSERT_NE(g.Session(), nullptr);
    // The order opens and closes both menus and leaves the settings menu as the last one closed,
    // which is what the timing below counts from.
    for (const char* button : {"longerStackButton", "bonusButton", "shopButton", "closeShopButton",
                               "settingsButton", "closeSettingsButton"}) {
        g.Press(button);
        EXPECT_FALSE(Player(g).IsMoving()) << button;
    }
    g.Seconds(0.3);  // within 0.5 s of the settings menu closing
    g.TapTrack();
    EXPECT_FALSE(Player(g).IsMoving());
    // 0.3 s and 0.4 s make 0.7 s since the menu closed, past the half second in which a tap is
    // ignored.
    g.Seconds(0.4);
    g.TapTrack();
    EXPECT_TRUE(Player(g).IsMoving());
    EXPECT_FALSE(g.Session()->IsWaitingForStartInput());
}

TEST(SessionFlow, TheLevelsBackgroundIsTheSkyAboveItsFog) {
    // Pure red fog can't be mistaken for either picture's own colours at the horizon.
    for (const char* id : {"sky", "night"}) {
        GameTestContext g(std::string(R"({"background": ")") + id + R"(", "fogColor": "#ff0000", "objects": [
            {"type": "platform", "position": [0, 0, 40], "size": [6, 1, 100]},
            {"type": "finishLine", "position": [0, 0, 20], "size": [6, 3, 1]}]})");
        // Only borrowed from the scene's environment, so it is good for as long as this context
        // keeps the level.
        const Texture* sky = g.GetScene().FindObjectOfType<SceneEnvironment>()->background.get();
        ASSERT_NE(sky, nullptr) << id;
        EXPECT_EQ(sky->GetPixel(0, 0), glm::u8vec4(255, 0, 0, 255)) << id << ": the horizon is the fog";
        // Row 0 of the sky is the horizon and its last row is overhead. The top must equal row 255
        // of the background without fog, so no red may be left up there.
        EXPECT_EQ(sky->GetPixel(0, sky->Height() - 1), glm::u8vec4(LevelBackground(id, {})->GetPixel(0, 255)))
            << id << ": the sky overhead";
    }
}

TEST(SessionFlow, TheOpeningShotShowsTheWornCandleUnderTheScreensFiveSecondsIn) {
    GameTestContext g(kShortLevel, R"({"candleUpgradesPurchased": [0, 2], "chosenCandleIndex": 2})");
    const GameSettings& settings = *g.Session()->gameSettings;
    ASSERT_TRUE(settings.stagedGameStart);
    SceneObject& shot = *g.GetScene().FindByName("TargetCandlePicture");
    const auto* candle = g.GetScene().FindByName("TargetCandleIcon")->GetComponent<UiImage>();
    EXPECT_EQ(candle->sprite, ItemPicture(settings.candleItems[2].fillImage)) << "the worn candle";
    // Siblings are drawn in order, so a lower index lies beneath the screens that come after it.
    const int index = shot.GetTransform().SiblingIndex();
    for (const char* screen : {"SettingsMenu", "Shop", "WinScreen", "FailScreen"})
        EXPECT_LT(index, g.GetScene().FindByName(screen)->GetTransform().SiblingIndex())
            << "drawn under " << screen;
    const auto* picture = shot.GetComponent<UiRect>();
    const glm::vec2 placed = picture->anchoredPosition;
    // 4.5 s and then 6.5 s lie on either side of the five-second mark. The track is never tapped,
    // so the move can only come from waiting.
    g.Seconds(4.5);
    EXPECT_EQ(picture->anchoredPosition, placed);
    g.Seconds(2);
    EXPECT_NE(picture->anchoredPosition, placed)
        << "moved aside five seconds after the level appeared, while it waits for a touch";
}

// The card of the candle to aim for is large while the level waits for its first touch; from the
// moment the chain moves it never stands over the track: the track's left edge, as the camera
// sees it, passes to the right of whatever is left of the card on every row it covers.
TEST(SessionFlow, TheOpeningCardLeavesTheTrackClearOnceTheRunStarts) {
    GameTestContext g(R"({"objects": [
        {"type": "platform", "position": [0, 0, 90], "size": [6, 1, 200]},
        {"type": "finishLine", "position": [0, 0, 140], "size": [6, 3, 1]}]})");
    const auto* card = g.GetScene().FindByName("TargetCandlePicture")->GetComponent<UiRect>();
    const Transform& player = g.GetScene().FindObjectOfType<PlayerMovementController>()->GetTransform();
    g.TapTrack();
    g.Seconds(0.3);
    // Seven seconds at 45 frames a second, looked at on every fifth frame: 63 samples of the card
    // while the camera follows the run.
    for (int frame = 0; frame < 45 * 7; frame += 5, g.Step(5)) {
        // A hidden card covers nothing. The loop header still steps the game, so skipping doesn't
        // stall it.
        if (!card->Object().ActiveInHierarchy()) continue;
        const Camera& camera = *Camera::Main(g.GetScene());
        const UiPlacement p = card->Placement();
        // The corners are sorted again after conversion, so the comparison doesn't depend on which
        // way the screen's axes run.
        const glm::vec2 a = p.ToScreen(p.min), b = p.ToScreen(p.max);
        const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
        // Samples the edge every half unit, from 4 behind the character to 120 ahead.
        for (float z = player.Position().z - 4.0f; z < player.Position().z + 120.0f; z += 0.5f) {
            // The platform is 6 wide and centred on 0, so its left edge is at x = -3.
            const glm::vec3 edge = camera.WorldToScreen({-3.0f, 0.0f, z});
            // Points behind the camera have no meaningful screen position, and points above or
            // below the card can't be covered by it.
            if (edge.z <= 0.0f || edge.y < lo.y || edge.y > hi.y) continue;
            ASSERT_GE(edge.x, hi.x) << "the card (" << lo.x << ".." << hi.x << ", " << lo.y << ".." << hi.y
                                    << ") covers the track's edge at z " << z << ", "
                                    << g.GetEngine().GetTime().time << " s in";
        }
    }
}

TEST(SessionFlow, TrackCoinsArePaidWithTheLevelAndTheCounterNeverDropsAtTheWin) {
    // The best of 1000 is far out of reach for this level, so the run can't set a new one.
    GameTestContext g(kShortLevel, SaveWith(100, 1000));
    const UiImage* bar = g.GetScene().FindObjectOfType<LevelProgressUI>()->slider;
    g.TapTrack();
    ASSERT_TRUE(g.Until([&] { return bar->fillAmount > 0.3f; }, 3)) << "the level bar fills as the run goes";
    // Together with the lower bound this shows the bar partly filled during the run, not jumping
    // straight to full.
    EXPECT_LT(bar->fillAmount, 0.9f);
    // 100 saved coins plus the 7 of the track coin.
    ASSERT_TRUE(g.Until([&] { return g.Session()->CoinsShown() == 107; }, 4))
        << "the coin shows during the run";
    EXPECT_EQ(g.SavedFile().coin, 100) << "not saved before the level is won";
    // The lowest number seen from here on. It is updated inside the conditions given to Until, so
    // the counter is sampled as the frames go by and a brief dip would be caught.
    int lowest = ShownNumber(g, "CurrencyText");
    ASSERT_TRUE(g.Until(
        [&] {
            lowest = std::min(lowest, ShownNumber(g, "CurrencyText"));
            return Ended(g);
        },
        20));
    EXPECT_EQ(g.Session()->GetOutcome(), SessionManager::Outcome::Completed);
    ASSERT_FALSE(g.platform.HapticsPlayed().empty());
    EXPECT_EQ(g.platform.HapticsPlayed().back(), HapticKind::Success) << "the win is felt";
    const int score = g.Session()->LevelScore();
    EXPECT_GT(score, 0);
    // The condition is false on purpose: Until serves as a timer that keeps sampling for its full
    // limit, so its result is ignored.
    g.Until(
        [&] {
            lowest = std::min(lowest, ShownNumber(g, "CurrencyText"));
            return false;
        },
        4);  // the win screen counts the coins up
    EXPECT_EQ(lowest, 107) << "the coin counter never drops";
    // The level's score is added to the 107 already on show, and the track coin isn't counted a
    // second time.
    EXPECT_EQ(ShownNumber(g, "CurrencyText"), 107 + score);
    const SaveData saved = g.SavedFile();
    EXPECT_EQ(saved.coin, 107 + score);
    EXPECT_EQ(saved.levelNumber, 2);
    EXPECT_EQ(saved.playerHighScore, 1000) << "not a high score";
}

TEST(SessionFlow, TheSavedBestStandsMarkedAndGoldOnTheWallThroughTheLevel) {
    GameTestContext g(kShortLevel, SaveWith(0, 40));
    const LevelEndWall& wall = *g.Session()->levelEndWall.Get();
    // A score of 40 is turned into a height and then measured from the wall's split, since the
    // indicator's height is expressed relative to it.
    const float best = 40 * g.Session()->gameSettings->heightPerScore - wall.GetYSplit();
    auto expectBestMarked = [&](const char* when) {
        EXPECT_NEAR(wall.HighScoreIndicatorHeight(), best, 1e-4f) << when;
        ASSERT_NE(wall.GoldLayer(), nullptr) << when;
        EXPECT_EQ(wall.GoldLayer()->GetScore(), 40.0f) << when;
    };
    expectBestMarked("at the start");
    g.TapTrack();
    ASSERT_TRUE(g.Until([&] { return Ended(g); }, 20));
    // A precondition for the checks below: the few candles of this level must not beat the saved
    // 40, or the mark would rightly move.
    ASSERT_LT(g.Session()->LevelScore(), 40);
    expectBestMarked("after a lower score");
    // The lit layer belongs to this run and the gold one to the best, so here they have to differ.
    EXPECT_LT(wall.HighestLitLayer()->GetScore(), 40.0f);
}

// The lit layer and the gold one name the score's own ten (the bottom layer below 10): at the win,
// where a new best turns the top layer reached gold, and on the next level, which marks the best
// from the save.
TEST(SessionFlow, TheLitAndGoldLayersAgreeWithTheScoreAtTheWinAndTheNextLevel) {
    struct Case {
        int score;
        float layer;
    };
    // The scores sit on both sides of a step: 39 stays on layer 30 and 40 moves to 40, so the
    // layer isn't chosen by rounding to the nearest ten.
    for (const Case& k : {Case{9, 10}, Case{10, 10}, Case{39, 30}, Case{40, 40}, Case{41, 40}}) {
        SCOPED_TRACE(k.score);
        // With a best of 0 in the save, each of these scores is a new best and has to turn its
        // layer gold.
        GameTestContext g(kShortLevel, SaveWith(0, 0));
        g.TapTrack();
        auto& chain = g.GetScene().FindObjectOfType<FrontStackMovementManager>()->stackable;
        // The starting candle and the first one picked up; the price is set only once the chain
        // has an entry to credit it to.
        ASSERT_TRUE(g.Until([&] { return chain.size() >= 2; }, 5));
        auto* price = g.GetScene().FindObjectOfType<PriceManager>();
        // Adds the difference to the wanted score: with a chain worth 2, a score of 39 adds 37.
        price->AddToPrice(static_cast<float>(k.score) - price->GetPrice(), chain[0].Get());
        ASSERT_EQ(price->GetPrice(), static_cast<float>(k.score));
        // Ends the level at once, before another candle on the track can change the price just
        // set.
        EventManager::OnLevelCompleted();
        ASSERT_TRUE(g.Until([&] { return Ended(g); }, 15));
        ASSERT_EQ(g.Session()->LevelScore(), k.score);
        const LevelEndWall& won = *g.Session()->levelEndWall.Get();
        ASSERT_NE(won.HighestLitLayer(), nullptr);
        EXPECT_EQ(won.HighestLitLayer()->GetScore(), k.layer) << "lit at the win";
        ASSERT_NE(won.GoldLayer(), nullptr);
        EXPECT_EQ(won.GoldLayer()->GetScore(), k.layer) << "gold at the win";

        // Remembers which session won, so that the next level can be told apart from this one.
        const ObjectHandle winner = g.Session()->Object().Handle();
        // Pressing is tried again until it is accepted, because the button isn't there as soon as
        // the level ends.
        ASSERT_TRUE(g.Until([&] { return g.Press("loseItButton"); }, 4));
        ASSERT_TRUE(g.Until(
            [&] {
                // Waits for the gold layer as well as the new session, so the check below doesn't
                // follow a null pointer while the wall is still being set up.
                return g.Session()->Object().Handle() != winner && g.Session()->levelEndWall->GoldLayer();
            },
            2));
        EXPECT_EQ(g.Save().playerHighScore, k.score);
        EXPECT_EQ(g.Session()->levelEndWall->GoldLayer()->GetScore(), k.layer) << "gold on the next level";
    }
}

TEST(SessionFlow, LevelEndTruncatesTheScoreWhileTheTowerCountsToTheNearest) {
    // The best equals the score expected below, which tests that a tie doesn't count as a new
    // best.
    GameTestContext g(kShortLevel, SaveWith(0, 7));
    g.TapTrack();
    ASSERT_TRUE(g.Until(
        [&] { return g.GetScene().FindObjectOfType<FrontStackMovementManager>()->stackable.size() >= 2; },
        5));
    // The chain is worth 7.9: add 5.9 to its two candles' 2.
    auto* price = g.GetScene().FindObjectOfType<PriceManager>();
    price->AddToPrice(5.9f, g.GetScene().FindObjectOfType<FrontStackMovementManager>()->stackable[0].Get());
    ASSERT_NEAR(price->GetPrice(), 7.9f, 1e-5f);
    EventManager::OnLevelCompleted();
    // The crossing is raised twice in a row, with no frame between them.
    EventManager::OnLevelCompleted();  // a second crossing pays nothing
    ASSERT_TRUE(g.Until([&] { return Ended(g); }, 15));
    // One worth, two readings: the score drops the fraction of 7.9 and gives 7, while the tower's
    // label rounds to 8.
    EXPECT_EQ(g.Session()->LevelScore(), 7);
    EXPECT_EQ(g.Session()->moneyTowerMoneyCount->text, "8");
    const SaveData saved = g.SavedFile();
    EXPECT_EQ(saved.coin, 7) << "paid once";
    EXPECT_EQ(saved.playerHighScore, 7) << "equal to the high score is no high score";
    EXPECT_EQ(g.Session()->levelEndWall->LastActivatedLayer() == nullptr, false);

    // The dial shows what the video pays: round(7.9 × multiplier), not 7 × multiplier.
    g.Seconds(3);  // the score has counted up
    const int multiplier =
        g.GetScene().FindObjectOfType<WinCanvasController>()->GetMultiplier();  // the arrow stops
    // Gives the label a frame to take over the multiplier at which the arrow stopped.
    g.Step();
    const int shown = ShownNumber(g, "MultipliedScore");
    // With a multiplier of 3, 7.9 gives 23.7 and so 24, where the truncated score would give 21.
    EXPECT_EQ(shown, std::lround(7.9 * multiplier)) << "x" << multiplier;
    ASSERT_TRUE(g.Press("multiplierButton"));
    g.Seconds(1);
    // The video's reward comes on top of the 7 coins already paid for the win and must be the very
    // number shown.
    EXPECT_EQ(g.SavedFile().coin, 7 + shown);
}

// A three-layer candle loses two layers to flames on the way. Authored layers are worth what
// dropped ones are, so it is still worth its base price at the finish.
const char* kBurntLevel = R"({"objects": [
    {"type": "platform", "position": [0, 0, 40], "size": [6, 1, 100]},
    {"type": "candle", "position": [0, 0, 5], "colors": ["#fff3dc", "#ff6fa5", "#6fd0ff"]},
    {"type": "burningZone", "position": [0, 0, 10], "size": [5, 2, 1]},
    {"type": "burningZone", "position": [0, 0, 14], "size": [5, 2, 1]},
    {"type": "finishLine", "position": [0, 0, 22], "size": [6, 3, 1]}]})";

TEST(SessionFlow, AWonLevelNeverLowersTheBalance) {
    struct Case {
        const char* name;
        float addedToTally;  // before the finish
        int score;
    };
    // The starting candle and the burnt one are worth 1 each.
    for (const Case& k : {Case{"burnt pre-layered candle", 0.0f, 2}, Case{"tally below zero", -10.0f, 0}}) {
        SCOPED_TRACE(k.name);
        GameTestContext g(kBurntLevel, SaveWith(100, 1000));
        auto* chain = g.GetScene().FindObjectOfType<FrontStackMovementManager>();
        g.TapTrack();
        // The starting candle and the layered one, before the flames reach it.
        ASSERT_TRUE(g.Until([&] { return chain->stackable.size() == 2; }, 3));
        // Adding -10 to a chain worth 2 leaves -8. The score must stop at 0, so the 100 saved
        // coins stay as they are.
        if (k.addedToTally != 0)
            g.GetScene().FindObjectOfType<PriceManager>()->AddToPrice(k.addedToTally,
                                                                      chain->stackable[0].Get());
        ASSERT_TRUE(g.Until([&] { return Ended(g); }, 20));
        EXPECT_EQ(g.Session()->GetOutcome(), SessionManager::Outcome::Completed);
        EXPECT_EQ(g.Session()->LevelScore(), k.score);
        EXPECT_EQ(g.SavedFile().coin, 100 + k.score);
    }
}

// A half goes to the even neighbour: 31.5 becomes 32, but 34.5 becomes 34, where rounding halves
// up would give 35. The last case has no fraction.
TEST(SessionFlow, MultiplierRewardRoundsHalvesToEven) {
    EXPECT_EQ(MultiplierReward(10.5f, 3), 32);
    EXPECT_EQ(MultiplierReward(11.5f, 3), 34);
    EXPECT_EQ(MultiplierReward(7.0f, 5), 35);
}

TEST(SessionFlow, AWatchedMultiplierIsSeenReachingTheCounterBeforeTheNextLevel) {
    GameTestContext g(kShortLevel, SaveWith(50, 0));
    g.TapTrack();
    ASSERT_TRUE(g.Until([&] { return Ended(g); }, 20));
    g.Seconds(3);  // the score has counted up
    // The win itself has been paid by now, so the next change in the saved coins can only be the
    // video's reward.
    const int before = g.Save().coin;
    ASSERT_TRUE(g.Press("multiplierButton"));
    ASSERT_TRUE(g.Until([&] { return g.Save().coin != before; }, 10)) << "the video pays";
    const int paid = g.Save().coin;
    const ObjectHandle winner = g.Session()->Object().Handle();
    // The save already holds the full total while the label still has to count up to it.
    int shown = ShownNumber(g, "CurrencyText");
    EXPECT_LT(shown, paid) << "not there at once";
    double seconds = 0;
    // Steps one frame at a time and stops when the total is reached, after three seconds, or when
    // the next level takes over. The checks after the loop tell which of these happened.
    while (seconds < 3 && shown < paid && g.Session()->Object().Handle() == winner) {
        const int last = shown;
        g.Step();
        seconds += 1.0 / 45;
        shown = ShownNumber(g, "CurrencyText");
        EXPECT_GE(shown, last) << "counts up";
    }
    EXPECT_EQ(shown, paid) << "the total is reached on the win screen";
    // The count has to last long enough to be seen and still be short enough not to hold the
    // player up.
    EXPECT_GT(seconds, 0.5);
    EXPECT_LT(seconds, 1.5);
    EXPECT_EQ(g.Session()->Object().Handle(), winner);
    // No button is pressed here: the game moves on by itself once the counter has arrived.
    ASSERT_TRUE(g.Until([&] { return g.Session()->Object().Handle() != winner; }, 3)) << "then goes on";
    EXPECT_EQ(g.SavedFile().levelNumber, 2);
    EXPECT_EQ(g.SavedFile().coin, paid);
}

TEST(SessionFlow, ASkippedMultiplierVideoGoesOnWithNothingAdded) {
    ServicesConfig ads = GameTestContext::QuickAds();
    // The video ends without being watched to the end, so no reward is due.
    ads.ads.rewarded = RewardedOutcome::Skipped;
    GameTestContext g(kShortLevel, SaveWith(50, 0), ads);
    g.TapTrack();
    ASSERT_TRUE(g.Until([&] { return Ended(g); }, 20));
    // Read after the win, so it includes the level's own pay and only the multiplier's share could
    // still change it.
    const int coins = g.SavedFile().coin;
    ASSERT_TRUE(g.Until([&] { return g.Press("multiplierButton"); }, 5));
    g.Seconds(1.0);
    const SaveData saved = g.SavedFile();
    EXPECT_EQ(saved.coin, coins);
    EXPECT_EQ(saved.levelNumber, 2);
    // The won session had the outcome Completed, so Running means that a new session has taken its
    // place.
    EXPECT_EQ(g.Session()->GetOutcome(), SessionManager::Outcome::Running) << "the next level is loaded";
}

TEST(SessionFlow, ARewardedUpgradeLeavesTheCoinsAndSavesTheLevel) {
    // With no coins the price can't be met, so the press goes to the video, and the level it gives
    // must cost nothing.
    GameTestContext g(kShortLevel, SaveWith(0, 0));
    ASSERT_TRUE(g.Press("longerStackButton"));  // no coins: the video pays the level
    g.Seconds(0.5);
    const SaveData saved = g.SavedFile();
    EXPECT_EQ(saved.firstStackLevel, 1);
    EXPECT_EQ(saved.coin, 0);
    EXPECT_FALSE(Player(g).IsMoving());
}

// After a watched video for an item or an upgrade, a card shows what it won for a moment; it takes no
// press, so the panel under it stays usable.
TEST(SessionFlow, ARewardedItemOrUpgradeShowsWhatItWon) {
    // An ASSERT inside one of these functions only leaves that function. The test then goes on and
    // fails when no card appears.
    const struct Case {
        const char* name;
        std::function<void(GameTestContext&)> claim;
        std::string caption;
    } cases[] = {
        {"longer stack", [](GameTestContext& g) { ASSERT_TRUE(g.Press("longerStackButton")); }, "EXTRA +1"},
        {"bonus", [](GameTestContext& g) { ASSERT_TRUE(g.Press("bonusButton")); }, "BONUS x"},
        {"shop item",
         [](GameTestContext& g) {
             // Claims the first offer of the table through the session, without opening the shop.
             g.Session()->OnItemRewardedClicked(g.Session()->gameSettings->itemOfferTable.front().endLevel);
         },
         TextsFor(Language::English).newItem},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The captions are compared as English text.
        SetCurrentLanguage(Language::English);
        GameTestContext g(kShortLevel, SaveWith(0, 0));
        k.claim(g);
        ASSERT_TRUE(g.Until([&] { return g.GetScene().FindByName("WonCard") != nullptr; }, 5)) << "shown";
        const SceneObject& card = *g.GetScene().FindByName("WonCard");
        // rfind from position 0 tests only the beginning, because the bonus caption goes on with
        // its multiplier after the x.
        EXPECT_EQ(g.GetScene().FindByName("WonCaption")->GetComponent<UiText>()->text.rfind(k.caption, 0), 0u)
            << g.GetScene().FindByName("WonCaption")->GetComponent<UiText>()->text;
        EXPECT_NE(g.GetScene().FindByName("WonPicture")->GetComponent<UiImage>()->sprite, nullptr);
        // Looks at whatever a press in the middle of the card would hit and climbs through its
        // parents, so a picture or caption inside the card would be found as well as the card
        // itself.
        for (const UiRect* hit : RaycastAll(g.GetScene(), card.GetComponent<UiRect>()->ScreenCenter()))
            for (const Transform* t = &hit->GetTransform(); t; t = t->Parent())
                EXPECT_NE(&t->Owner(), &card) << "the card takes no press";
        EXPECT_TRUE(g.Until([&] { return g.GetScene().FindByName("WonCard") == nullptr; }, 2.5))
            << "then gone";
    }
}

TEST(SessionFlow, ALostLevelSavesNothingAndRetryPlaysItAgain) {
    GameTestContext g(R"({"objects": [{"type": "platform", "position": [0, 0, 40], "size": [6, 1, 100]},
        {"type": "coin", "position": [0, 0, 2], "coinValue": 5},
        {"type": "knife", "position": [0, 0, 6], "size": [0.1, 1.4, 0.4]},
        {"type": "finishLine", "position": [0, 0, 60], "size": [6, 3, 1]}]})",
                      SaveWith(30, 0, 3));
    g.TapTrack();
    ASSERT_TRUE(g.Until([&] { return Ended(g); }, 6));
    EXPECT_EQ(g.Session()->GetOutcome(), SessionManager::Outcome::Lost);
    // The coin at z 2 comes before the knife at z 6, so the counter reads 30 + 5 when the run is
    // lost.
    EXPECT_EQ(g.Session()->CoinsShown(), 35) << "the track coin showed during the run";
    // The button comes up only some time after the loss, so the press is repeated until it works.
    ASSERT_TRUE(g.Until([&] { return g.Press("retryButton"); }, 2)) << "after the fail beat";
    ASSERT_TRUE(g.Until([&] { return g.Session()->GetOutcome() == SessionManager::Outcome::Running; }, 1));
    EXPECT_EQ(g.Session()->CoinsShown(), 30) << "and is lost with the run";
    // Level 3 and the 30 coins are what the test started with: neither the loss nor the retry may
    // write anything of the run.
    EXPECT_EQ(g.SavedFile().levelNumber, 3);
    EXPECT_EQ(g.SavedFile().coin, 30);
}

// A knife across the middle takes the last candle; the character steps back out of the blade at
// once, so no steel stands in its body or head through the fail beat and on the fail screen.
TEST(SessionFlow, ACharacterThatLostItsChainToAKnifeStandsClearOfTheBlade) {
    GameTestContext g(R"({"objects": [{"type": "platform", "position": [0, 0, 40], "size": [6, 1, 100]},
        {"type": "knife", "position": [0, 0, 12], "size": [0.1, 1.4, 1.5]},
        {"type": "finishLine", "position": [0, 0, 60], "size": [6, 3, 1]}]})");
    g.TapTrack();
    ASSERT_TRUE(g.Until([&] { return Ended(g); }, 6));
    const Transform& knife = g.GetScene().FindByName("Knife")->GetTransform();
    const Transform& figure = Player(g).GetTransform();
    // The moment the step back should be over, counted from the loss. Until then the figure may
    // still overlap the blade, so checking starts afterwards.
    const double steppedBack = g.GetEngine().GetTime().time + Player(g).lossStepBackDuration;
    while (g.GetEngine().GetTime().time < steppedBack) g.Step();
    // Three seconds at 45 frames a second, long enough to include the time after the loss as well
    // as the fail screen.
    for (int frame = 0; frame < 45 * 3; ++frame, g.Step()) {
        // Both bounds are measured anew on each frame. The run goes towards larger z, so the
        // figure is clear when its foremost point lies before the blade's nearest one.
        const Bounds blade = DrawnBounds(knife, "CutLine");  // the line on the ground may run under it
        const Bounds body = DrawnBounds(figure);
        ASSERT_LT(body.max.z, blade.min.z) << "the figure reaches " << body.max.z << ", the blade starts at "
                                           << blade.min.z << ", frame " << frame << " after the loss";
    }
}

// The interstitial comes between the level end and the win screen: the win screen waits until the
// player has closed it, so it never opens over the screen being read.
TEST(SessionFlow, TheInterstitialIsTriedAtTheLevelEndAndTheWinScreenWaitsForItsClose) {
    GameTestContext g(kShortLevel, SaveWith(0, 0, 5));
    auto& ads = g.GetScene().FindObjectOfType<PersistentManagerRoot>()->services->ads;
    g.Seconds(31);  // more than interstitialInterval since the app started
    g.TapTrack();
    ASSERT_TRUE(g.Until([&] { return ads.InterstitialsShown() == 1; }, 20));
    // The number moves on to 6 only when the level has ended for good, after the ad is closed.
    EXPECT_EQ(g.Save().levelNumber, 5) << "tried for the completed level";
    const SceneObject& win = *g.GetScene().FindByName("WinScreen");
    // Leaves the ad open for a while, to show that the win screen waits for the close button and
    // not for a fixed delay.
    g.Seconds(4);
    EXPECT_FALSE(win.ActiveSelf());
    EXPECT_TRUE(g.Press("interstitialCloseButton"));
    ASSERT_TRUE(g.Until([&] { return Ended(g); }, 1));
    EXPECT_TRUE(win.ActiveSelf());
    // Opening the win screen must not bring up a second ad.
    EXPECT_EQ(ads.InterstitialsShown(), 1);
    EXPECT_EQ(g.Save().levelNumber, 6);
}

}  // namespace
}  // namespace wx::test
