// Every shipped level played by the good and the sloppy bot to its end at several drawing rates,
// in this process: play ticks at its own rate, so each rate must end in the very same state.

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

struct Ending {
    std::string stateHash, outcome;
    int score = 0;
    bool operator==(const Ending&) const = default;
};

Ending Play(const std::string& level, const std::string& bot, double fps) {
    test::TempDir dir;
    RunOptions options = test::ShippedLevelBotRun(level, bot, (dir.Path() / "data").string());
    options.fps = fps;
    options.seconds = 300;
    options.untilEnd = true;
    options.reportPath = (dir.Path() / "report.json").string();
    EXPECT_EQ(RunHeadless(options), 0);
    const auto report = ParseJsonText(ReadTextFile(options.reportPath).value_or(""));
    if (!report) return {};
    return {report->value("stateHash", std::string()), report->value("outcome", std::string()),
            report->value("score", 0)};
}

class FrameRateInvariance : public testing::TestWithParam<std::string> {};

TEST_P(FrameRateInvariance, EachBotEndsInTheSameStateAtEveryDrawingRate) {
    for (const char* bot : {"good", "sloppy"}) {
        SCOPED_TRACE(bot);
        const Ending at45 = Play(GetParam(), bot, 45);
        ASSERT_FALSE(at45.stateHash.empty());
        EXPECT_NE(at45.outcome, "running") << "the level should end";
        for (const double fps : {30.0, 60.0, 120.0}) {
            const Ending e = Play(GetParam(), bot, fps);
            EXPECT_EQ(e.stateHash, at45.stateHash) << fps << " fps";
            EXPECT_EQ(e.outcome, at45.outcome) << fps << " fps";
            EXPECT_EQ(e.score, at45.score) << fps << " fps";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, FrameRateInvariance, testing::ValuesIn(ShippedLevels()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace wx
