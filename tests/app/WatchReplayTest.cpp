// Watching a level run again in place of the game (the browser's win and fail screens): however
// the player presses watch, skip and watch again, and whatever the game is doing then, the game is
// torn down and built again whole, a replay watched to its end ends in the state its run did, and
// the game comes back afterwards.

#include "app/App.h"
#include "app/GameVersion.h"
#include "app/native/Report.h"
#include "game/core/ScreenTexts.h"
#include "platform/CalendarDay.h"
#include "support/TestPlatform.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wx {
namespace {

constexpr double kFrame = 1.0 / 45.0;

// `lang`: the language its runs record, as the browser's page does.
AppConfig WatchingConfig(const std::string& lang) {
    AppConfig config;
    config.assetsDir = WX_ASSETS_DIR;
    config.render = false;
    config.runHeader.version = kGameVersion;
    config.runHeader.lang = lang;
    return config;
}

struct Game {
    std::string lang;  // the system's: "zh", "en" or none
    test::TempDir dir;
    test::TestPlatform platform{dir.Str()};
    App app{platform, WatchingConfig(lang)};

    explicit Game(std::string systemLang = "") : lang(std::move(systemLang)) {
        platform.SetLanguageTag(lang);
        platform.width = 540;
        platform.height = 960;
        app.Init();
    }
    void Frames(int n) {
        for (int i = 0; i < n && !app.Failed(); ++i) app.Frame(kFrame);
    }
    // A tap low on the screen starts the level; without hazards the chain carries it to the end.
    void Tap() {
        Touch touch;
        touch.x = platform.width * 0.5f;
        touch.y = platform.height * 0.3f;
        platform.MutableInput().touches = {touch};
        Frames(1);
        platform.MutableInput().touches[0].phase = Touch::Phase::Ended;
        Frames(1);
        platform.MutableInput().touches.clear();
    }
    bool LevelOver() { return LevelHasEnded(app.GetEngine().GetScene()); }
    void PlayLevel() {
        Tap();
        for (int i = 0; i < 20000 && !LevelOver(); ++i) Frames(1);
    }
    // Frames until the watched replay has ended, then until the game is back.
    std::string WatchToEnd() {
        for (int i = 0; i < 20000 && app.Watching() && app.WatchedEnd().empty(); ++i) Frames(1);
        const std::string end = app.WatchedEnd();
        for (int i = 0; i < 1000 && app.Watching(); ++i) Frames(1);
        return end;
    }
};

TEST(WatchReplay, WatchSkipAndWatchAgainInAnyOrderEndInTheRecordedState) {
    Game game;
    game.PlayLevel();
    ASSERT_TRUE(game.LevelOver());
    ASSERT_NE(game.app.LastRun(), nullptr);
    const Replay run = *game.app.LastRun();
    ASSERT_EQ(run.outcome, "completed");
    const std::string recorded = "the replay ended in its recorded state " + run.stateHash;

    struct Step {
        const char* what;
        std::function<void(Game&)> before;  // what the player does before the replay is watched out
    };
    const std::vector<Step> steps = {
        {"watched straight", [](Game&) {}},
        {"watch pressed twice before a frame", [&](Game& g) { EXPECT_EQ(g.app.WatchReplay(run, 1), ""); }},
        {"watched again part-way",
         [&](Game& g) {
             g.Frames(40);
             EXPECT_EQ(g.app.WatchReplay(run, 2), "");
         }},
        {"watched again while its last frame holds",
         [&](Game& g) {
             for (int i = 0; i < 20000 && g.app.WatchedEnd().empty(); ++i) g.Frames(1);
             EXPECT_EQ(g.app.WatchReplay(run, 2), "");
         }},
    };
    for (const Step& step : steps) {
        ASSERT_EQ(game.app.WatchReplay(run, 2), "") << step.what;
        step.before(game);
        EXPECT_EQ(game.WatchToEnd(), recorded) << step.what;
        EXPECT_FALSE(game.app.Watching()) << step.what;
    }

    // Skipped before the level is built, as it is built, and part-way.
    for (const int frames : {0, 1, 2, 30}) {
        ASSERT_EQ(game.app.WatchReplay(run, 1), "");
        game.Frames(frames);
        game.app.StopWatching();
        game.Frames(2);
        EXPECT_FALSE(game.app.Watching()) << "skipped after " << frames << " frames";
        EXPECT_EQ(game.app.WatchedEnd(), "the replay was skipped") << frames;
    }

    // Opened while the next level plays: the game comes back to that level, unplayed, and records
    // its runs again (a watch pressed in the frame the game comes back in must not stop that).
    game.Tap();
    game.Frames(100);
    ASSERT_FALSE(game.LevelOver());
    ASSERT_EQ(game.app.WatchReplay(run, 2), "");
    EXPECT_EQ(game.WatchToEnd(), recorded);
    ASSERT_FALSE(game.app.Failed()) << game.app.Error();
    game.PlayLevel();
    EXPECT_TRUE(game.LevelOver());
    ASSERT_NE(game.app.Runs(), nullptr) << "the game came back without recording its runs";
    EXPECT_EQ(game.app.LastRun()->levelNumber, 2);
}

// A replay plays on the day it was recorded on, whatever the device's clock says when it is
// watched: the daily reward its run met (here none, a run without a day) is part of it. The game
// then goes back to the clock's day.
TEST(WatchReplay, PlaysOnItsOwnDayNotTheClocks) {
    Game game;
    game.PlayLevel();
    ASSERT_NE(game.app.LastRun(), nullptr);
    const Replay run = *game.app.LastRun();
    ASSERT_EQ(run.date, "");
    const std::optional<int> clock = ParseDateText("2027-01-02");
    game.platform.SetToday(clock);
    ASSERT_EQ(game.app.WatchReplay(run, 2), "");
    EXPECT_EQ(game.WatchToEnd(), "the replay ended in its recorded state " + run.stateHash);
    game.Frames(2);
    EXPECT_EQ(game.platform.Today(), clock);
}

// A watched replay reads in the language its run played in, whatever the system's is when it is
// watched (its screens lay out as they did); the game after it reads in the system's again.
TEST(WatchReplay, PlaysInItsOwnLanguageNotTheSystems) {
    Game game("zh");
    ASSERT_EQ(CurrentLanguage(), Language::Chinese);
    game.PlayLevel();
    ASSERT_NE(game.app.LastRun(), nullptr);
    const Replay run = *game.app.LastRun();
    ASSERT_EQ(run.lang, "zh");
    game.platform.SetLanguageTag("en");
    ASSERT_EQ(game.app.WatchReplay(run, 2), "");
    game.Frames(3);
    EXPECT_EQ(CurrentLanguage(), Language::Chinese) << "while watched";
    EXPECT_EQ(game.WatchToEnd(), "the replay ended in its recorded state " + run.stateHash);
    game.Frames(2);
    EXPECT_EQ(CurrentLanguage(), Language::English) << "the game after it";
}

}  // namespace
}  // namespace wx
