// The bots through the real binary on a small level: candles off to the right behind a burning
// zone in the middle lane, then a blade on the right. The planning bot gathers them and keeps off
// the blade, the idle bot never leaves the middle, the sloppy bot lands in between.

#include "engine/data/JsonText.h"
#include "support/TestPlatform.h"
#include "support/WaxlineRun.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

namespace wx {
namespace {

const char* const kLevel = R"({"objects": [
    {"type": "platform", "position": [0, 0, 30], "size": [6, 1, 70]},
    {"type": "burningZone", "position": [0, 0, 12], "size": [2, 1, 3]},
    {"type": "candle", "position": [1.8, 0, 14]}, {"type": "candle", "position": [1.8, 0, 15.2]},
    {"type": "candle", "position": [1.8, 0, 16.4]}, {"type": "candle", "position": [1.8, 0, 17.6]},
    {"type": "candle", "position": [1.8, 0, 18.8]}, {"type": "candle", "position": [1.8, 0, 20]},
    {"type": "knife", "position": [1.8, 0, 30], "size": [0.2, 2, 2]},
    {"type": "finishLine", "position": [0, 0, 45], "size": [6, 3, 1]}]})";

TEST(AutoplayBots, ThePlannerOutscoresTheIdleBotAndTheIdleBotNeverSteers) {
    test::TempDir dir;
    std::ofstream(dir.Path() / "level.json") << kLevel;
    std::map<std::string, nlohmann::json> reports;
    for (const char* bot : {"good", "idle", "sloppy"}) {
        const std::string report = dir.Str() + "/" + bot + ".json";
        const std::string data = dir.Str() + "/" + bot;
        ASSERT_EQ(test::Waxline("--headless --data-dir " + data + " --level " + dir.Str() +
                                "/level.json --bot " + bot + " --until-end --seconds 60 --report " + report)
                      .status,
                  0)
            << bot;
        const auto json = ParseJsonText(ReadTextFile(report).value_or(""));
        ASSERT_TRUE(json) << bot;
        ASSERT_EQ((*json)["outcome"], "completed") << bot;
        reports[bot] = *json;
    }
    EXPECT_DOUBLE_EQ(reports["idle"]["player"]["position"][0].get<double>(), 0.0);
    EXPECT_GE(reports["good"]["score"].get<int>(), reports["idle"]["score"].get<int>() + 4);
    EXPECT_LE(reports["sloppy"]["score"].get<int>(), reports["good"]["score"].get<int>());
}

// Each seed is a sloppy player of its own: no two of the first few play the same run.
TEST(AutoplayBots, EverySeedMakesADifferentSloppyRun) {
    test::TempDir dir;
    std::ofstream(dir.Path() / "level.json") << kLevel;
    std::map<std::string, int> seedOfHash;
    for (int seed = 1; seed <= 4; ++seed) {
        const std::string report = dir.Str() + "/" + std::to_string(seed) + ".json";
        ASSERT_EQ(test::Waxline("--headless --data-dir " + dir.Str() + "/" + std::to_string(seed) +
                                " --level " + dir.Str() + "/level.json --bot sloppy --seed " +
                                std::to_string(seed) + " --until-end --seconds 60 --report " + report)
                      .status,
                  0);
        const auto json = ParseJsonText(ReadTextFile(report).value_or(""));
        ASSERT_TRUE(json);
        const auto [at, fresh] = seedOfHash.emplace((*json)["stateHash"].get<std::string>(), seed);
        EXPECT_TRUE(fresh) << "seed " << seed << " plays the run of seed " << at->second;
    }
}

// Upgrades cheap enough for every level's pay-out: a bot that shops before each run starts every
// run with less than the price left, on the next level as on the first.
TEST(AutoplayBots, TheShoppingBotsSpendBeforeEveryRun) {
    test::TempDir dir;
    std::ofstream(dir.Path() / "level.json") << kLevel;
    nlohmann::json costs = nlohmann::json::array(), stack = nlohmann::json::array(),
                   bonus = nlohmann::json::array();
    for (int i = 0; i < 100; ++i) {
        costs.push_back(5);
        stack.push_back(1 + i % 3);
        bonus.push_back(1.0 + 0.01 * i);
    }
    std::ofstream(dir.Path() / "remote.json")
        << nlohmann::json{{"longer_stack_config", {{"count", 100}, {"costs", costs}, {"values", stack}}},
                          {"bonus_config", {{"count", 100}, {"costs", costs}, {"values", bonus}}}}
               .dump();
    for (const char* bot : {"good", "sloppy"}) {
        const std::string data = dir.Str() + "/" + bot;
        ASSERT_EQ(test::Waxline("--headless --bot " + std::string(bot) + " --levels 6 --level " + dir.Str() +
                                "/level.json --remote-config " + dir.Str() + "/remote.json --data-dir " +
                                data + " --report " + data + ".json")
                      .ExitCode(),
                  0)
            << bot;
        const auto report = ParseJsonText(ReadTextFile(data + ".json").value_or(""));
        ASSERT_TRUE(report) << bot;
        const nlohmann::json& runs = (*report)["economy"]["runs"];
        EXPECT_GE(runs.size(), 6u) << bot;
        for (const nlohmann::json& run : runs)
            EXPECT_LT(run["coins"].get<int>(), 5) << bot << " " << run.dump();
    }
}

// Both upgrades at their last row: with coins and nothing else to spend them on, a bot buys the
// cheapest look whose offer is over through the shop (and wears it, as the shop does), and only
// when the coins reach it.
TEST(AutoplayBots, ABotWithNoUpgradeInReachBuysTheCheapestLook) {
    test::TempDir dir;
    std::ofstream(dir.Path() / "level.json") << kLevel;
    struct Case {
        int coins;
        std::string owned;  ///< the candles owned
        int bonusLevel;
        std::string bought;   ///< what the first purchase is; empty: none
        int candle, glitter;  ///< the worn looks after it
    } cases[] = {
        {1000, "[0]", 39, "candle 1", 1, 0},     // candle 1 (450) under glitter 1 (550)
        {1000, "[0,1]", 39, "glitter 1", 0, 1},  // the other tab's, once the cheaper candle is owned
        {400, "[0]", 39, "", 0, 0},              // nothing the coins reach
        {1000, "[0]", 0, "bonus 1", 0, 0},       // an upgrade in reach comes first
    };
    for (const Case& c : cases) {
        const std::string data = dir.Str() + "/" + std::to_string(&c - cases);
        std::filesystem::create_directories(data + "/Saves");
        std::ofstream(data + "/Saves/app_data.dat") << nlohmann::json{
            {"coin", c.coins},
            {"levelNumber", 12},
            {"lastPlayedUniqueLevel", 12},
            {"lastBonusRound", 10},
            {"isTutorialRequired", false},
            {"firstStackLevel", 29},
            {"bonusLevel", c.bonusLevel},
            {"candleUpgradesPurchased", nlohmann::json::parse(c.owned)},
            {"glitterUpgradesPurchased", {0}},
            {"chosenCandleIndex", 0},
            {"chosenGlitterIndex", 0}}.dump();
        const std::string what = c.owned + " " + std::to_string(c.coins) + " coins";
        ASSERT_EQ(test::Waxline("--headless --bot good --levels 1 --level " + dir.Str() +
                                "/level.json --data-dir " + data + " --report " + data + ".json")
                      .ExitCode(),
                  0)
            << what;
        const auto report = ParseJsonText(ReadTextFile(data + ".json").value_or(""));
        ASSERT_TRUE(report) << what;
        const nlohmann::json& economy = (*report)["economy"];
        const nlohmann::json& save = (*report)["save"];
        EXPECT_EQ((*report)["outcome"], "completed") << what;
        EXPECT_EQ(save["chosenCandleIndex"], c.candle) << what;
        EXPECT_EQ(save["chosenGlitterIndex"], c.glitter) << what;
        if (c.bought.empty()) {
            EXPECT_TRUE(economy["purchases"].empty()) << what << ": " << economy.dump();
            continue;
        }
        ASSERT_FALSE(economy["purchases"].empty()) << what;
        const nlohmann::json& first = economy["purchases"][0];
        EXPECT_EQ(first["what"], c.bought) << what;
        EXPECT_EQ(first["level"], 12) << what;
        EXPECT_LE(economy["runs"][0]["coins"], c.coins - first["price"].get<int>()) << what;
    }
}

// Level 3 ends the first candle offer. The sloppy bot watches its video for the look; the good bot
// skips it and is left the look to buy with coins once the offer is over.
TEST(AutoplayBots, OnlyTheGoodBotSkipsTheOffersVideo) {
    test::TempDir dir;
    std::ofstream(dir.Path() / "level.json") << R"({"objects": [
        {"type": "platform", "position": [0, 0, 15], "size": [6, 1, 40]},
        {"type": "finishLine", "position": [0, 0, 20], "size": [6, 3, 1]}]})";
    for (const auto& [bot, owned] :
         {std::pair{"good", nlohmann::json({0})}, {"sloppy", nlohmann::json({0, 1})}}) {
        const std::string data = dir.Str() + "/" + bot;
        std::filesystem::create_directories(data + "/Saves");
        std::ofstream(data + "/Saves/app_data.dat") << nlohmann::json{
            {"levelNumber", 3},
            {"lastPlayedUniqueLevel", 3},
            {"isTutorialRequired", false}}.dump();
        ASSERT_EQ(test::Waxline("--headless --bot " + std::string(bot) + " --levels 2 --seconds 90 --level " +
                                dir.Str() + "/level.json --data-dir " + data + " --report " + data + ".json")
                      .ExitCode(),
                  0)
            << bot;
        const auto report = ParseJsonText(ReadTextFile(data + ".json").value_or(""));
        ASSERT_TRUE(report) << bot;
        EXPECT_EQ((*report)["save"]["levelNumber"], 5) << bot;
        EXPECT_EQ((*report)["save"]["candleUpgradesPurchased"], owned) << bot;
    }
}

// A knife across the middle: the idle bot loses at every try. Each retry starts later than the one
// before, so a level lost to a machine's timing is not lost the same way forever.
TEST(AutoplayBots, EachRetryStartsLaterThanTheTryBefore) {
    test::TempDir dir;
    std::ofstream(dir.Path() / "level.json") << R"({"objects": [
        {"type": "platform", "position": [0, 0, 30], "size": [6, 1, 70]},
        {"type": "knife", "position": [0, 0, 12], "size": [0.2, 2, 2]},
        {"type": "finishLine", "position": [0, 0, 45], "size": [6, 3, 1]}]})";
    const std::string data = dir.Str() + "/d";
    ASSERT_EQ(test::Waxline("--headless --bot idle --levels 3 --level " + dir.Str() +
                            "/level.json --data-dir " + data)
                  .ExitCode(),
              0);
    std::vector<int64_t> firstTouch;  // of the tries in order: the oldest kept run first
    for (int n = 3; n >= 1; --n) {
        const auto run =
            ParseJsonText(ReadTextFile(data + "/Replays/recent-" + std::to_string(n) + ".json").value_or(""));
        ASSERT_TRUE(run && (*run)["outcome"] == "lost") << n;
        for (const nlohmann::json& change : (*run)["input"])
            if (!change[1]["touches"].empty()) {
                firstTouch.push_back(change[0].get<int64_t>());
                break;
            }
    }
    ASSERT_EQ(firstTouch.size(), 3u);
    EXPECT_LT(firstTouch[0], firstTouch[1]);
    EXPECT_LT(firstTouch[1], firstTouch[2]);
}

}  // namespace
}  // namespace wx
