// Replays and windows: real frame times, the window's own surface and the clock's day must not
// change where a replay ends. Playing in a window needs an X display (scripts/test.sh provides one
// through Xvfb).

#include "app/App.h"
#include "app/GameVersion.h"
#include "app/native/Report.h"
#include "engine/data/JsonText.h"
#include "platform/CalendarDay.h"
#include "support/TestPlatform.h"
#include "support/WaxlineRun.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace wx {
namespace {

// Each replay is recorded headless and played in a window, where a day comes from the clock
// unless the replay names one.
TEST(WindowReplay, EndsInTheStateItWasRecordedIn) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    test::TempDir dir;
    // A level the bot that never steers finishes in a few seconds.
    const std::string level = dir.Str() + "/short.json";
    std::ofstream(level) << R"({"objects": [
        {"type": "platform", "position": [0, 0, 15], "size": [6, 1, 40]},
        {"type": "candle", "position": [0, 0, 6]},
        {"type": "finishLine", "position": [0, 0, 20], "size": [6, 3, 1]}]})";
    struct Case {
        const char* what;
        std::string record;  // headless options that leave the replay at `replay`
        std::string replay;
    };
    const std::string session = dir.Str() + "/session.json";
    const Case cases[] = {
        {"a session", "--autoplay --seconds 2 --record " + session, session},
        {"a session on a day", "--autoplay --seconds 2 --date 2026-03-04 --record " + session, session},
        {"a level run", "--bot idle --levels 1 --level " + level, dir.Str() + "/rec/Replays/recent-1.json"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir.Path() / "rec");
        ASSERT_EQ(test::Waxline("--headless --data-dir " + dir.Str() + "/rec " + c.record).ExitCode(), 0)
            << c.what;
        const nlohmann::json recorded =
            ParseJsonText(ReadTextFile(c.replay).value_or("")).value_or(nlohmann::json(nullptr));
        ASSERT_TRUE(recorded.is_object()) << c.what;
        std::filesystem::remove_all(dir.Path() / "play");
        // A window's GL driver is unloaded before the sanitizers' leak check, so what it keeps shows
        // there without a module to suppress it by: the leak check is the headless runs' to make.
        const auto played = test::Waxline("--data-dir " + dir.Str() + "/play --replay " + c.replay, true,
                                          "export ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\"; ");
        EXPECT_EQ(played.ExitCode(), 0) << c.what << "\n" << played.out;
        EXPECT_NE(played.out.find("ended in its recorded state " + recorded["stateHash"].get<std::string>()),
                  std::string::npos)
            << c.what << "\n"
            << played.out;
    }
}

// A window plays on the clock's day, whose daily reward panel is part of the state: the run it
// records names that day, so played headless (which has no clock) it ends where it did.
TEST(WindowReplay, ARunOnTheClocksDayPlaysBackHeadlessOnIt) {
    test::TempDir dir;
    test::TestPlatform platform(dir.Str() + "/window");
    platform.width = 540;
    platform.height = 960;
    platform.SetTodayFromClock();
    AppConfig config;
    config.assetsDir = WX_ASSETS_DIR;
    config.render = false;
    config.runHeader.version = kGameVersion;
    App app(platform, config);
    app.Init();
    ASSERT_FALSE(app.Failed()) << app.Error();
    // A tap starts the first level; without steering the chain carries it to the end.
    Touch touch;
    touch.x = 270;
    touch.y = 300;
    platform.MutableInput().touches = {touch};
    app.Frame(1.0 / 45);
    platform.MutableInput().touches[0].phase = Touch::Phase::Ended;
    app.Frame(1.0 / 45);
    platform.MutableInput().touches.clear();
    for (int i = 0; i < 20000 && !LevelHasEnded(app.GetEngine().GetScene()); ++i) app.Frame(1.0 / 45);
    ASSERT_NE(app.LastRun(), nullptr);
    const Replay run = *app.LastRun();
    EXPECT_EQ(run.date, DateText(LocalToday()));
    const std::string file = dir.Str() + "/run.json";
    std::ofstream(file) << run.ToText();
    const auto played = test::Waxline("--headless --data-dir " + dir.Str() + "/play --replay " + file, true);
    EXPECT_EQ(played.ExitCode(), 0) << played.out;
    EXPECT_NE(played.out.find("ended in its recorded state " + run.stateHash), std::string::npos)
        << played.out;
}

}  // namespace
}  // namespace wx
