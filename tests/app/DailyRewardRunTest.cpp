// The daily reward as the runner plays it: the day comes only from --date, a claim is kept in the
// save across runs, and a replay plays on the day it was recorded.

#include "engine/data/JsonText.h"
#include "support/TestPlatform.h"
#include "support/WaxlineRun.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace wx {
namespace {

nlohmann::json Report(const std::string& path) {
    return ParseJsonText(ReadTextFile(path).value_or("")).value_or(nlohmann::json(nullptr));
}

// The daily_claim lines of a run's analytics.
std::vector<nlohmann::json> ClaimLines(const nlohmann::json& report) {
    std::vector<nlohmann::json> lines;
    for (const nlohmann::json& line : report["analytics"])
        if (line.is_object() && line["name"] == "daily_claim") lines.push_back(line);
    return lines;
}

// One save played on the days of the rows in order, each run pressing the claim button; each claim
// sends one analytics line with the streak's day and what it paid.
TEST(DailyRewardRun, AClaimOnceADayAStreakThatBreaksAndAClockTurnedBack) {
    test::TempDir dir;
    const std::string script = dir.Str() + "/claim.json";
    std::ofstream(script) << R"([{"t": 0.5, "press": "dailyClaimButton"}])";
    struct Case {
        const char* date;  // nullptr: no --date
        int coins, streak;
        const char* lastClaim;
        int paid;  // coins the claim paid; 0: no claim
    };
    for (const Case& c : std::vector<Case>{
             {nullptr, 0, 0, nullptr, 0},
             {"2026-03-04", 100, 1, "2026-03-04", 100},
             {"2026-03-04", 100, 1, "2026-03-04", 0},  // the same day again
             {"2026-03-05", 250, 2, "2026-03-05", 150},
             {"2026-03-01", 250, 2, "2026-03-05", 0},  // the clock turned back
             {nullptr, 250, 2, "2026-03-05", 0},
             {"2026-03-07", 350, 1, "2026-03-07", 100},  // a day missed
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
        const std::vector<nlohmann::json> claims = ClaimLines(Report(report));
        if (c.paid == 0) {
            EXPECT_TRUE(claims.empty()) << what;
            continue;
        }
        ASSERT_EQ(claims.size(), 1u) << what;
        EXPECT_EQ(claims[0]["level"], 1) << what;
        EXPECT_EQ(claims[0]["parameters"], (nlohmann::json{{"streak", c.streak}, {"reward_coins", c.paid}}))
            << what;
    }

    // The seventh day of a save far enough on for the shop to sell an item pays the item, and its
    // line names it instead of coins.
    const std::string seventh = dir.Str() + "/seventh";
    fs::create_directories(seventh + "/Saves");
    std::ofstream(seventh + "/Saves/app_data.dat")
        << R"({"coin":0,"levelNumber":40,"dailyStreak":6,"dailyLastClaim":20518})";  // 2026-03-06
    ASSERT_EQ(test::Waxline("--headless --seconds 1 --date 2026-03-07 --data-dir " + seventh + " --input " +
                            script + " --report " + seventh + "/r.json")
                  .ExitCode(),
              0);
    const nlohmann::json report = Report(seventh + "/r.json");
    EXPECT_EQ(report["economy"]["coins"], 0);
    const std::vector<nlohmann::json> claims = ClaimLines(report);
    ASSERT_EQ(claims.size(), 1u);
    const nlohmann::json& params = claims[0]["parameters"];
    EXPECT_EQ(params["streak"], 7);
    EXPECT_TRUE(params.contains("reward_item_type") && params.contains("reward_item_index")) << params;
    EXPECT_FALSE(params.contains("reward_coins")) << params;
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
