#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiCanvasGroup.h"
#include "game/session/SessionManager.h"
#include "game/startup/SceneCurtain.h"
#include "services/PublisherServices.h"
#include "support/GameTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace wx::test {
namespace {

// A knife across the track close ahead: the run is lost within a second or two.
const char* kLostLevel = R"({"objects": [{"type": "platform", "position": [0, 0, 40], "size": [6, 1, 100]},
    {"type": "knife", "position": [0, 0, 6], "size": [0.1, 1.4, 0.4]},
    {"type": "finishLine", "position": [0, 0, 60], "size": [6, 3, 1]}]})";

// A few candles and the finish close by: the level is won within seconds.
const char* kWonLevel = R"({"objects": [{"type": "platform", "position": [0, 0, 40], "size": [6, 1, 100]},
    {"type": "candle", "position": [0, 0, 5]}, {"type": "candle", "position": [0, 0, 8]},
    {"type": "finishLine", "position": [0, 0, 20], "size": [6, 3, 1]}]})";

// A name that is not found counts as inactive, the same as an object switched off itself or
// through a parent.
bool Active(GameTestContext& g, const char* name) {
    const SceneObject* o = g.GetScene().FindByName(name);
    return o && o->ActiveInHierarchy();
}

// The named object must exist. Without a canvas group it counts as fully opaque.
float Alpha(GameTestContext& g, const char* name) {
    const auto* group = g.GetScene().FindByName(name)->GetComponent<UiCanvasGroup>();
    return group ? group->alpha : 1.0f;
}

bool Played(GameTestContext& g, HapticKind kind) {
    const auto& played = g.platform.HapticsPlayed();
    return std::find(played.begin(), played.end(), kind) != played.end();
}

TEST(Transitions, ALossIsFeltAndSlowedForABeatBeforeTheFailScreen) {
    GameTestContext g(kLostLevel);
    g.TapTrack();
    ASSERT_TRUE(g.Until([&] { return g.Session()->GetOutcome() == SessionManager::Outcome::Lost; }, 6));
    EXPECT_TRUE(Played(g, HapticKind::Failure));
    EXPECT_DOUBLE_EQ(g.GetEngine().GetTime().timeScale, SessionManager::kFailBeatTimeScale);
    EXPECT_FALSE(Active(g, "FailScreen")) << "no fail screen during the beat";

    const double lostAt = g.GetEngine().GetTime().unscaledTime;
    ASSERT_TRUE(g.Until([&] { return Active(g, "FailScreen"); }, 2));
    EXPECT_NEAR(g.GetEngine().GetTime().unscaledTime - lostAt, SessionManager::kFailBeatSeconds,
                2 * g.frameTime);
    EXPECT_DOUBLE_EQ(g.GetEngine().GetTime().timeScale, 1.0);
}

TEST(Transitions, EveryLoadFadesTheLevelOutBeforeItAndTheNewOneInAfter) {
    GameTestContext g(kLostLevel);
    SceneCurtain* curtain = g.GetScene().FindObjectOfType<SceneCurtain>();
    ASSERT_NE(curtain, nullptr);
    ASSERT_TRUE(g.Until([&] { return !curtain->group->Object().ActiveSelf(); }, 1))
        << "the first level comes out of it";
    g.TapTrack();
    ASSERT_TRUE(g.Until([&] { return g.Press("retryButton"); }, 8));

    // The old level stays under the closing curtain, then the new one comes out from under it.
    // A link, not a pointer: the next level's session may be made where this one was.
    const Ref<SessionManager> lost = g.Session();
    std::vector<float> closing;
    while (lost && closing.size() < 100) {
        closing.push_back(curtain->Alpha());
        g.Step();
    }
    const double closeFrames = curtain->closeSeconds / g.frameTime;
    EXPECT_NEAR(static_cast<double>(closing.size()), closeFrames, 2.0);
    EXPECT_TRUE(std::is_sorted(closing.begin(), closing.end()));
    EXPECT_EQ(g.Session()->GetOutcome(), SessionManager::Outcome::Running);
    EXPECT_FLOAT_EQ(curtain->Alpha(), 1.0f);

    int opening = 0;
    while (curtain->group->Object().ActiveSelf() && opening < 100) {
        ++opening;
        g.Step();
    }
    EXPECT_NEAR(opening, curtain->openSeconds / g.frameTime, 2.0);
}

// A watched multiplier video moves on to the next level by itself once the payout has been shown;
// the win screen stays up under the closing curtain, and nothing pressed there, during the payout
// or under the curtain, may change the level again.
TEST(Transitions, APressUnderTheCurtainAfterAMultiplierVideoChangesTheLevelOnce) {
    for (const char* pressed : {"loseItButton", "multiplierButton"}) {
        SCOPED_TRACE(pressed);
        GameTestContext g(kWonLevel, R"({"levelNumber": 9})");  // next is level 10: a milestone
        const SceneCurtain* curtain = g.GetScene().FindObjectOfType<SceneCurtain>();
        g.TapTrack();
        ASSERT_TRUE(g.Until([&] { return Active(g, "loseItButton"); }, 25));
        const int coin = g.Save().coin;
        std::vector<ObjectHandle> sessions{g.Session()->Object().Handle()};
        ASSERT_TRUE(g.Press("multiplierButton"));
        // The video's overlay goes the frame after it pays; the payout shows before the curtain.
        ASSERT_TRUE(g.Until([&] { return !Active(g, "RewardedView"); }, 1));
        EXPECT_EQ(curtain->Alpha(), 0.0f) << "the payout is seen first";
        const int paid = g.Save().coin;
        EXPECT_GT(paid, coin) << "the video paid";
        EXPECT_FALSE(g.Press(pressed)) << "the win screen takes no press while it pays";
        ASSERT_TRUE(g.Until([&] { return curtain->Alpha() > 0.0f; }, 2)) << "next is under way";
        ASSERT_LT(curtain->Alpha(), 1.0f);
        EXPECT_FALSE(g.Press(pressed)) << "nor under the curtain";
        for (int i = 0; i < 150; ++i) {
            const ObjectHandle now = g.Session()->Object().Handle();
            if (now != sessions.back()) sessions.push_back(now);
            g.Step();
        }
        EXPECT_EQ(sessions.size(), 2u) << "one new level scene";
        EXPECT_EQ(g.Save().levelNumber, 10);
        EXPECT_EQ(g.Save().coin, paid) << "the video paid once";
        int milestones = 0;
        for (const std::string& line : g.app->Services()->analytics.Lines())
            milestones += line.find("attribution.track_event") != std::string::npos;
        EXPECT_EQ(milestones, 1);
    }
}

TEST(Transitions, MenusFadeInAndOutAndTakeNoPressWhileClosing) {
    GameTestContext g(kLostLevel);
    for (const auto& [open, screen, close] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"settingsButton", "SettingsMenu", "closeSettingsButton"},
             {"shopButton", "Shop", "closeShopButton"}}) {
        SCOPED_TRACE(screen);
        ASSERT_TRUE(g.Press(open));
        EXPECT_TRUE(Active(g, screen));
        EXPECT_GT(Alpha(g, screen), 0.0f);
        EXPECT_LT(Alpha(g, screen), 0.5f) << "one frame into a quarter-second fade";
        g.Seconds(0.3);
        EXPECT_FLOAT_EQ(Alpha(g, screen), 1.0f);

        ASSERT_TRUE(g.Press(close));
        EXPECT_TRUE(Active(g, screen)) << "still there while it fades";
        EXPECT_FALSE(g.GetScene().FindByName(screen)->GetComponent<UiCanvasGroup>()->interactable);
        g.Seconds(0.3);
        EXPECT_FALSE(Active(g, screen));
    }
}

}  // namespace
}  // namespace wx::test
