// The daily reward as the runner plays it: the day comes only from --date, a claim is kept in the
// save across runs, and a replay plays on the day it was recorded.

#include "engine/data/JsonText.h"
#include "support/TestPlatform.h"
#include "support/WaxlineRun.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace wx {
namespace {

nlohmann::json Report(const std::string& path) {
    return ParseJsonText(ReadTextFile(path).value_or("")).value_or(nlohmann::json(nullptr));
}

// One save played on the days of the rows in order, each run pressing the claim button.
TEST(DailyRewardRun, AClaimOnceADayAStreakThatBreaksAndAClockTurnedBack) {
    test::TempDir dir;
    const std::string script = dir.Str() + "/claim.json";
    std::ofstream(script) << R"([{"t": 0.5, "press": "dailyClaimButton"}])";
    struct Case {
        const char* date;  // nullptr: no --date
        int coins, streak;
        const char* lastClaim;
    };
    for (const Case& c : std::vector<Case>{
             {nullptr, 0, 0, nullptr},
             {"2026-03-04", 100, 1, "2026-03-04"},
             {"2026-03-04", 100, 1, "2026-03-04"},  // the same day again
             {"2026-03-05", 250, 2, "2026-03-05"},
             {"2026-03-01", 250, 2, "2026-03-05"},  // the clock turned back
             {nullptr, 250, 2, "2026-03-05"},
             {"2026-03-07", 350, 1, "2026-03-07"},  // a day missed
         }) {
        const std::string what = c.date ? c.date : "no date";
        const std::string report = dir.Str() + "/r.json";
        const auto run =
            test::Waxline("--headless --seconds 1 --data-dir " + dir.Str() + "/data --input " + script +
                          " --report " + report + (c.date ? std::string(" --date ") + c.date : ""));
        ASSERT_EQ(run.ExitCode(), 0) << what;
        const nlohmann::json economy = Report(report)["economy"];
        EXPECT_EQ(economy["coins"], c.coins) << what;
        EXPECT_EQ(economy["daily"]["streak"], c.streak) << what;
        EXPECT_EQ(economy["daily"]["lastClaim"], c.lastClaim ? nlohmann::json(c.lastClaim) : nullptr) << what;
    }
}

TEST(DailyRewardRun, TheGoodBotClaimsAndAReplayPlaysOnItsRecordedDay) {
    test::TempDir dir;
    const std::string replay = dir.Str() + "/run.replay";
    ASSERT_EQ(test::Waxline("--headless --seconds 2 --autoplay --date 2026-03-04 --data-dir " + dir.Str() +
                            "/a --report " + dir.Str() + "/a.json --record " + replay)
                  .ExitCode(),
              0);
    const nlohmann::json recorded = Report(dir.Str() + "/a.json");
    EXPECT_EQ(recorded["economy"]["daily"]["streak"], 1);
    EXPECT_EQ(Report(replay)["date"], "2026-03-04");
    const auto played = test::Waxline("--headless --data-dir " + dir.Str() + "/b --report " + dir.Str() +
                                      "/b.json --replay " + replay);
    EXPECT_EQ(played.ExitCode(), 0);
    EXPECT_EQ(Report(dir.Str() + "/b.json")["economy"]["daily"], recorded["economy"]["daily"]);
}

TEST(DailyRewardRun, AMalformedDateIsAUsageError) {
    for (const char* bad : {"2026-02-30", "2026-3-4", "tomorrow", "04.03.2026", ""}) {
        const auto run = test::Waxline("--headless --frames 2 --date '" + std::string(bad) + "'", true);
        EXPECT_GE(run.ExitCode(), 100) << bad;
        EXPECT_NE(run.out.find("--date"), std::string::npos) << bad << ": " << run.out;
    }
}

}  // namespace
}  // namespace wx
