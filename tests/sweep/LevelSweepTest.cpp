// Every shipped level played by each bot and stopped part-way, in this process, so the sanitizers
// see the game torn down with candles inside stations and hazards. Only the sanitizer build has
// these tests: elsewhere a fault of this kind goes unseen.

#include "app/native/HeadlessRunner.h"
#include "engine/data/JsonText.h"
#include "support/ShippedLevels.h"
#include "support/TestPlatform.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wx {
namespace {

using test::ShippedLevels;

// Plays the level with the bot from a fresh data folder and tears the game down at the stop;
// returns the game time played.
double Play(const std::string& level, const std::string& bot, double seconds, bool untilEnd = false) {
    test::TempDir dir;
    RunOptions options = test::ShippedLevelBotRun(level, bot, (dir.Path() / "data").string());
    options.seconds = seconds;
    options.untilEnd = untilEnd;
    options.reportPath = (dir.Path() / "report.json").string();
    EXPECT_EQ(RunHeadless(options), 0);
    const auto report = ParseJsonText(ReadTextFile(options.reportPath).value_or(""));
    return report ? report->value("gameTime", 0.0) : 0.0;
}

class LevelSweep : public testing::TestWithParam<std::string> {};

// The level's length is the good bot's run to the win (which is torn down at the win screen);
// each bot is then stopped at a quarter, half and three quarters of it.
TEST_P(LevelSweep, EachBotIsStoppedAtAQuarterHalfAndThreeQuartersOfTheLevel) {
    constexpr double kLongest = 300;
    const double length = Play(GetParam(), "good", kLongest, true);
    ASSERT_GT(length, 0.0);
    ASSERT_LT(length, kLongest) << "the good bot should end the level";
    for (const char* bot : {"good", "sloppy", "idle"})
        for (const double part : {0.25, 0.5, 0.75}) {
            SCOPED_TRACE(std::string(bot) + " stopped at " + std::to_string(part * length) + " s");
            Play(GetParam(), bot, part * length);
        }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelSweep, testing::ValuesIn(ShippedLevels()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace wx
