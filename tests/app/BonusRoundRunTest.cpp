// Bonus rounds as the runner plays them: after every fifth won level, once, never lost, paid once
// however the app is stopped in them, and without moving a level number.

#include "engine/data/JsonText.h"
#include "support/TestPlatform.h"
#include "support/WaxlineRun.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace wx {
namespace {

nlohmann::json Report(const std::string& path) {
    return ParseJsonText(ReadTextFile(path).value_or("")).value_or(nlohmann::json(nullptr));
}

std::vector<int> LevelsOf(const nlohmann::json& analytics, const std::string& name) {
    std::vector<int> levels;
    for (const auto& line : analytics)
        if (line.is_object() && line.value("name", "") == name) levels.push_back(line["level"].get<int>());
    return levels;
}

TEST(BonusRoundRun, TheBotsMeetOneAfterTheFifthAndTheTenthLevelAndTheLevelsGoOnInOrder) {
    test::TempDir dir;
    const std::string report = dir.Str() + "/r.json";
    ASSERT_EQ(
        test::Waxline("--headless --bot good --levels 11 --data-dir " + dir.Str() + "/d --report " + report)
            .ExitCode(),
        0);
    const nlohmann::json r = Report(report);
    EXPECT_EQ(LevelsOf(r["analytics"], "bonus_round_completed"), (std::vector<int>{5, 10}));
    EXPECT_EQ(LevelsOf(r["analytics"], "LevelCompleted"),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    std::vector<int> bonusRuns;
    for (const auto& run : r["economy"]["runs"])
        if (run.value("bonus", false)) bonusRuns.push_back(run["level"].get<int>());
    EXPECT_EQ(bonusRuns, (std::vector<int>{6, 11})) << "noted at the level number they come before";
    EXPECT_EQ(r["save"]["lastBonusRound"], 10);
    EXPECT_EQ(r["levelNumber"], 12);
    EXPECT_EQ(r["uniqueLevel"], 12);
}

// A save from before bonus rounds, stopped on the win of level 5: the round is owed. Stopped in
// the round it is owed still and pays nothing; won, it pays once; the next start plays level 6.
TEST(BonusRoundRun, AStopInTheRoundNeitherLosesTheNextLevelNorPaysTwice) {
    test::TempDir dir;
    const std::string data = dir.Str() + "/d", report = dir.Str() + "/r.json";
    fs::create_directories(data + "/Saves");
    std::ofstream(data + "/Saves/app_data.dat")
        << R"({"coin":100,"levelNumber":6,"lastPlayedUniqueLevel":6})";
    auto play = [&](const std::string& how) {
        EXPECT_EQ(
            test::Waxline("--headless " + how + " --data-dir " + data + " --report " + report).ExitCode(), 0)
            << how;
        return Report(report);
    };
    nlohmann::json r = play("--bot idle --seconds 6");  // into the run, far from its end
    EXPECT_EQ(r["bonusRound"], 5);
    EXPECT_EQ(r["outcome"], "running");
    EXPECT_EQ(r["save"]["coin"], 100);
    EXPECT_FALSE(r["save"].contains("lastBonusRound"));

    r = play("--bot idle --until-end");
    EXPECT_EQ(r["bonusRound"], 5);
    EXPECT_EQ(r["outcome"], "completed");
    const int paid = r["save"]["coin"].get<int>();
    EXPECT_GT(paid, 100);
    EXPECT_EQ(r["save"]["lastBonusRound"], 5);

    r = play("--seconds 2");
    EXPECT_EQ(r["bonusRound"], 0);
    EXPECT_EQ(r["levelNumber"], 6);
    EXPECT_EQ(r["uniqueLevel"], 6);
    EXPECT_EQ(r["save"]["coin"], paid);
}

// Whoever plays it, a bonus round ends on its win screen: its files place no hazard at all.
TEST(BonusRoundRun, EveryBonusRoundIsWonByEveryBot) {
    const std::set<std::string> harmless = {"platform",       "finishLine", "candle",
                                            "coin",           "decoration", "waxDropper",
                                            "glitterStation", "shapeDoor",  "packagingZone"};
    test::TempDir dir;
    int files = 0;
    for (int n = 1; fs::exists(WX_ASSETS_DIR "/bonus/bonus_0" + std::to_string(n) + ".json"); ++n, ++files) {
        const std::string file = WX_ASSETS_DIR "/bonus/bonus_0" + std::to_string(n) + ".json";
        const nlohmann::json level = Report(file);
        for (const auto& object : level["objects"])
            EXPECT_TRUE(harmless.count(object["type"].get<std::string>())) << file << ": " << object.dump();
        for (const char* bot : {"idle", "sloppy", "good"}) {
            const std::string report = dir.Str() + "/" + bot + std::to_string(n) + ".json";
            ASSERT_EQ(
                test::Waxline("--headless --level " + file + " --until-end --bot " + bot + " --data-dir " +
                              dir.Str() + "/" + bot + std::to_string(n) + " --report " + report)
                    .ExitCode(),
                0);
            const nlohmann::json r = Report(report);
            EXPECT_EQ(r["outcome"], "completed") << file << " " << bot;
            EXPECT_GT(r["score"].get<int>(), 0) << file << " " << bot;
            const double seconds = r["gameTime"].get<double>();
            EXPECT_GT(seconds, 15) << file << " " << bot;
            EXPECT_LT(seconds, 40) << file << " " << bot << ": its run and level end";
        }
    }
    EXPECT_GE(files, 2) << "two kinds take turns";
}

}  // namespace
}  // namespace wx
