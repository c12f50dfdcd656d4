#include "engine/core/StateHash.h"
#include "game/content/LevelFile.h"
#include "game/stack/CollectableCandle.h"
#include "support/RunTestContext.h"
#include "support/StackTestLevels.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace wx::test {
namespace {

TEST(LevelFile, BrokenFilesAreRejectedNamingTheObjectAndField) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"[1]", "test.json: expected an object"},
        {R"({"objects": 3})", "\"objects\" must be a list"},
        {R"({"objects": [], "fog": 1})", "unknown key \"fog\""},
        {R"({"background": "skyy", "objects": []})", "test.json: unknown background \"skyy\""},
        {R"({"fogColor": "#12", "objects": []})", "\"fogColor\" must be a colour"},
        {R"({"objects": [{"type": "rocket", "position": [0, 0, 0]}]})", "object 0: unknown type \"rocket\""},
        {R"({"objects": [{"type": "candle"}]})", "object 0 (candle): \"position\" must be [x, y, z]"},
        {R"({"objects": [{"type": "candle", "position": [0, 0, 1]}, {"type": "candle", "position": [0, 0, 2], "colors": ["#fff"]}]})",
         "object 1 (candle): \"colors\" must be a list of colours"},
        {R"({"objects": [{"type": "candle", "position": [0, 0, 1], "addToEnd": "yes"}]})",
         "object 0 (candle): \"addToEnd\" must be true or false"},
        {R"({"objects": [{"type": "candle", "position": [0, 0, 1], "colour": "#ffffff"}]})",
         "object 0 (candle): unknown field \"colour\""},
        {R"({"objects": [{"type": "platform", "position": [0, 0, 1]}]})",
         "object 0 (platform): \"size\" is required"},
        {R"({"objects": [{"type": "platform", "position": [0, 0, 1], "size": [6, 0, 10]}]})",
         "\"size\" must be [x, y, z], each above 0"},
        {R"({"objects": [{"type": "candle", "position": [0, 0, 1], "colors": ["#111111", "#111111", "#111111",
            "#111111", "#111111", "#111111", "#111111", "#111111", "#111111"]}]})",
         "\"colors\" holds at most 8 layers"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseLevel(c.text, "test.json", error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }
}

TEST(LevelFile, EveryShippedLevelLoads) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(WX_ASSETS_DIR) + "/levels")) {
        std::string error;
        EXPECT_TRUE(LoadLevelFile(entry.path().string(), error)) << error;
        ++count;
    }
    EXPECT_GT(count, 0);
}

TEST(LevelFile, TheSameLevelAndInputGiveTheSameState) {
    const std::string level =
        TrackLevel(CandleAt(0, 4) + "," + CandleAt(-1.5f, 9) + "," + CandleAt(1.5f, 14) +
                   R"(, {"type": "finishLine", "position": [0, 0, 30], "size": [6, 3, 1]})");
    const std::string script = R"([{"t": 0.2, "touch": "down", "x": 540, "y": 600},
        {"t": 0.8, "touch": "move", "x": 300, "y": 600}, {"t": 1.4, "touch": "move", "x": 800, "y": 600},
        {"t": 2.0, "touch": "up"}])";
    uint64_t hashes[2] = {};
    for (uint64_t& h : hashes) {
        RunTestContext c;
        c.Load(level);
        c.Script(script);
        c.PlaySeconds(4);
        h = StateHash(c.GetScene());
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

}  // namespace
}  // namespace wx::test
