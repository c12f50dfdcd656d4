// The start-up path as a player meets it: the real binary, headless, on a fresh data folder.

#include "engine/data/JsonText.h"
#include "support/TestPlatform.h"
#include "support/WaxlineRun.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace wx {
namespace {

// The first test compares this with the save file's text, not only its values, so key order and
// the lack of spaces count. A field added to the save or written in another place has to change
// here as well.
const std::string kNewSave =
    R"({"coin":0,"levelNumber":1,"lastPlayedUniqueLevel":1,"playerHighScore":0,"isTutorialRequired":true,)"
    R"("firstStackLevel":0,"bonusLevel":0,"isVibrationEnabled":true,"isSoundEnabled":true,)"
    R"("glitterUpgradesPurchased":[0],"candleUpgradesPurchased":[0],"ribbonUpgradesPurchased":[0],)"
    R"("chosenCandleIndex":0,"chosenGlitterIndex":0,"chosenRibbonIndex":0})";

using test::RunResult;
using test::Waxline;

// Two runs share one folder: the first has to create the save, the second has to find it and leave
// both its text and its time stamp alone.
TEST(StartupRunTest, AFirstStartWritesTheNewSaveAndASecondWritesNothing) {
    test::TempDir dir;
    const fs::path save = dir.Path() / "Saves" / "app_data.dat";
    const std::string args =
        "--headless --frames 10 --data-dir " + dir.Str() + " --report " + dir.Str() + "/r.json";
    ASSERT_EQ(Waxline(args).status, 0);
    EXPECT_EQ(ReadTextFile(save.string()), kNewSave);
    // Backdating the file by a day makes a rewrite show even if the text comes out identical.
    // Without it, two writes close together could hardly be told apart by their stamps.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(save, old);

    ASSERT_EQ(Waxline(args).status, 0);
    EXPECT_EQ(ReadTextFile(save.string()), kNewSave);
    EXPECT_EQ(fs::last_write_time(save), old);
    // One entry means the save itself, with no temporary or backup copy left beside it.
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(save.parent_path())) ++files;
    EXPECT_EQ(files, 1);

    // The fallback lets a missing report fail at the ASSERT below instead of reading through an
    // empty optional.
    const auto report = ParseJsonText(ReadTextFile(dir.Str() + "/r.json").value_or(""));
    ASSERT_TRUE(report);
    EXPECT_EQ((*report)["save"], nlohmann::json::parse(kNewSave));
    EXPECT_EQ((*report)["levelNumber"], 1);
    EXPECT_EQ((*report)["uniqueLevel"], 1);
}

TEST(StartupRunTest, PrintSettingsShowsTheRecordAfterRemoteConfiguration) {
    test::TempDir dir;
    // bonus_config is JSON inside a JSON string, hence the escaped quotes, and its three costs and
    // values must come out as three entries of bonusTable. The stream is a temporary that closes
    // at the end of the statement, so the file is complete before the binary starts.
    std::ofstream(dir.Path() / "remote.json") << R"({"playerSpeed": 13.5, "bonus_config": "{\"count\":3,)"
                                              << R"(\"costs\":[1,2,3],\"values\":[1,2,3]}"})";
    const RunResult run = Waxline("--print-settings --data-dir " + dir.Str() + " --remote-config " +
                                  dir.Str() + "/remote.json");
    ASSERT_EQ(run.status, 0);
    const auto printed = ParseJsonText(run.out);
    ASSERT_TRUE(printed) << run.out;
    EXPECT_EQ((*printed)["initialPlayerSpeed"], 13.5);
    EXPECT_EQ((*printed)["bonusTable"].size(), 3u);
    // remote.json does not name this setting. 0.71 has no exact binary form, so it needs a
    // tolerance, while 13.5 above is exact and can be compared directly.
    EXPECT_NEAR((*printed)["cameraScreenY"].get<double>(), 0.71, 1e-6);
    EXPECT_FALSE(fs::exists(dir.Path() / "Saves"));  // printing starts no game

    // A rejected setting has to show in the exit status even when the run would only print.
    std::ofstream(dir.Path() / "bad_settings.json") << R"({"heightPerScore": 0})";
    EXPECT_NE(Waxline("--print-settings --settings " + dir.Str() + "/bad_settings.json").status, 0);
}

TEST(StartupRunTest, WriteLevelSequenceWritesTheAssetForTheGivenLevels) {
    test::TempDir dir;
    ASSERT_EQ(Waxline("--write-level-sequence 4 --assets " + dir.Str()).status, 0);
    const auto json = ParseJsonText(ReadTextFile(dir.Str() + "/level_sequence.json").value_or(""));
    ASSERT_TRUE(json);
    // Four levels are asked for, yet the sequence has 1000 entries. Only the first four are pinned
    // to their order here.
    const auto seq = (*json)["levelSequence"].get<std::vector<int>>();
    ASSERT_EQ(seq.size(), 1000u);
    EXPECT_EQ(std::vector<int>(seq.begin(), seq.begin() + 4), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_NE(Waxline("--write-level-sequence 0 --assets " + dir.Str()).status, 0);
}

}  // namespace
}  // namespace wx

namespace wx {
namespace {

// The bot plays two levels through the game's own flow; the save file then holds what the report
// says, and a bad option or a broken level file stops the run with a message.
TEST(StartupRunTest, AutoplayedLevelsEndInTheSaveTheReportShows) {
    test::TempDir dir;
    const std::string report = dir.Str() + "/r.json";
    ASSERT_EQ(
        Waxline("--headless --autoplay --levels 2 --data-dir " + dir.Str() + " --report " + report).status,
        0);
    const auto r = nlohmann::json::parse(*ReadTextFile(report));
    const auto save = nlohmann::json::parse(*ReadTextFile(dir.Str() + "/Saves/app_data.dat"));
    EXPECT_EQ(r["outcome"], "completed");
    // A new save starts at level 1, so two completed levels leave 3.
    EXPECT_EQ(r["levelNumber"], 3);
    EXPECT_EQ(save["levelNumber"], 3);
    EXPECT_EQ(save["coin"], r["coinsShown"]);
    // This compares parsed objects, so unlike the text check on a new save, key order and spacing
    // do not matter.
    EXPECT_EQ(r["save"], save);
    EXPECT_GT(save["playerHighScore"].get<int>(), 0);
}

TEST(StartupRunTest, BadOptionsAndBrokenLevelsFailWithAMessage) {
    test::TempDir dir;
    EXPECT_NE(Waxline("--headless --no-such-option").status, 0);
    // The position has two numbers where three are needed.
    std::ofstream(dir.Path() / "bad.json") << R"({"objects": [{"type": "candle", "position": [0, 0]}]})";
    const RunResult run = Waxline(
        "--headless --frames 5 --data-dir " + dir.Str() + " --level " + (dir.Path() / "bad.json").string(),
        true);
    EXPECT_NE(run.status, 0);
    const std::string& out = run.out;
    // The message has to name the file, the object's index counted from 0, its type and the field,
    // so that the faulty entry can be found.
    EXPECT_NE(out.find("bad.json: object 0 (candle): \"position\" must be [x, y, z]"), std::string::npos)
        << out;
}

}  // namespace
}  // namespace wx
