// The headless report as tools read it: the real binary playing a small level to its end, and a
// report written whatever the data folder holds (bytes that are not UTF-8 quoted into the log,
// values nested far too deep for anything to walk).

#include "engine/data/JsonText.h"
#include "support/TestPlatform.h"
#include "support/WaxlineRun.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace wx {
namespace {

TEST(Report, TellsTheLevelEndAndWhereThePlayerStands) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Saves");
    std::ofstream(dir.Path() / "Saves" / "app_data.dat") << R"({"coin": 0, "playerHighScore": 40})";
    std::ofstream(dir.Path() / "level.json") << R"({"objects": [
        {"type": "platform", "position": [0, 0, 40], "size": [6, 1, 100]},
        {"type": "candle", "position": [0, 0, 5]}, {"type": "candle", "position": [0, 0, 8]},
        {"type": "finishLine", "position": [0, 0, 20], "size": [6, 3, 1]}]})";
    const std::string common = "--headless --data-dir " + dir.Str() + " --level " + dir.Str() + "/level.json";

    // Before the first touch: the character stands at the start and no level end has run.
    ASSERT_EQ(test::Waxline(common + " --frames 5 --report " + dir.Str() + "/start.json").status, 0);
    const auto start = ParseJsonText(ReadTextFile(dir.Str() + "/start.json").value_or(""));
    ASSERT_TRUE(start);
    EXPECT_FALSE(start->contains("levelEnd"));
    ASSERT_EQ((*start)["player"]["position"].size(), 3u);
    EXPECT_LT((*start)["player"]["position"][2].get<double>(), 1.0);

    ASSERT_EQ(
        test::Waxline(common + " --autoplay --until-end --seconds 40 --report " + dir.Str() + "/end.json")
            .status,
        0);
    const auto end = ParseJsonText(ReadTextFile(dir.Str() + "/end.json").value_or(""));
    ASSERT_TRUE(end);
    ASSERT_EQ((*end)["outcome"], "completed");
    const nlohmann::json& levelEnd = (*end)["levelEnd"];
    const int score = (*end)["score"];
    ASSERT_LT(score, 40);
    // Shipped wall: heightPerScore 0.05, layers 0.5 apart and 10 points each; the tower rises
    // from the ground at 0.05.
    EXPECT_NEAR(levelEnd["towerHeight"].get<double>(), 0.05 + (*end)["totalPrice"].get<double>() * 0.05 - 0.5,
                1e-3);
    EXPECT_EQ(levelEnd["litLayer"], std::max(10, (score / 10) * 10));
    EXPECT_EQ(levelEnd["goldLayer"], 40);
    EXPECT_NEAR(levelEnd["highScoreMarkerHeight"].get<double>(), 40 * 0.05 - 0.5, 1e-4);
    EXPECT_GT((*end)["player"]["position"][2].get<double>(), 15.0);
}

// The report is written a piece at a time; its text must still be the document's own, indented
// by 2 with its keys in order, with lists empty and full and objects nested in lists.
TEST(Report, TextIsTheWholeDocumentAsTheLibraryWritesIt) {
    test::TempDir dir;
    std::ofstream(dir.Path() / "level.json") << R"({"objects": [
        {"type": "platform", "position": [0, 0, 20], "size": [6, 1, 50]},
        {"type": "candle", "position": [0, 0, 5]},
        {"type": "finishLine", "position": [0, 0, 10], "size": [6, 3, 1]}]})";
    const std::string common = "--headless --data-dir " + dir.Str() + " --level " + dir.Str() + "/level.json";
    for (const std::string& run : {std::string("--frames 1"), std::string("--autoplay --levels 2")}) {
        const std::string path = dir.Str() + "/r.json";
        ASSERT_EQ(test::Waxline(common + " " + run + " --report " + path).status, 0) << run;
        const std::string text = ReadTextFile(path).value_or("");
        const auto parsed = ParseJsonText(text);
        ASSERT_TRUE(parsed) << run;
        EXPECT_EQ(text, JsonToText(*parsed, 2) + "\n") << run;
    }
}

std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(Report, IsWrittenWhateverTheSaveOrRemoteConfigurationHolds) {
    struct Case {
        const char* what;
        std::string file;  // under the data folder
        std::string text;
        const char* logged;   // part of a log line the report must hold
        bool quotesBadBytes;  // the log line quotes bytes that are not UTF-8: they come out as U+FFFD
    };
    const std::string replaced = "\xEF\xBF\xBD";  // U+FFFD
    const std::vector<Case> cases = {
        {"save with a bare UTF-8 letter", "Saves/app_data.dat", "[\xc3\xa9]", "Save file could not be read",
         true},
        {"remote value with a stray byte", "remote_config.json", "{\"bonus_config\": \"\xff\"}",
         "Remote config", true},
        {"remote value nested 100000 deep", "remote_config.json",
         "{\"bonus_config\": " + Nested(100000) + "}", "nest deeper than 64 levels", false},
        {"save nested 100000 deep", "Saves/app_data.dat", "{\"coin\": 5, \"x\": " + Nested(100000) + "}",
         "nest deeper than 64 levels", false},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const auto file = dir.Path() / c.file;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << c.text;
        const std::string report = dir.Str() + "/r.json";
        const auto run =
            test::Waxline("--headless --frames 5 --data-dir " + dir.Str() + " --report " + report);
        EXPECT_EQ(run.ExitCode(), 0) << c.what;
        const auto parsed = ParseJsonText(ReadTextFile(report).value_or(""));
        ASSERT_TRUE(parsed) << c.what;
        bool found = false;
        for (const auto& line : (*parsed)["log"])
            found = found || line.get<std::string>().find(c.logged) != std::string::npos;
        EXPECT_TRUE(found) << c.what << ": " << (*parsed)["log"].dump();
        if (c.quotesBadBytes) {
            EXPECT_NE((*parsed)["log"].dump().find(replaced), std::string::npos) << c.what;
        }
    }
}

}  // namespace
}  // namespace wx
