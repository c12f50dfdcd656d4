/*
 * Checks what the level parser accepts and refuses, and that a loaded level plays out the same way
 * twice. Most tests feed level text to ParseLevel and compare the error with an expected fragment,
 * covering malformed fields, numbers out of range, oversized levels and crowded places. Others
 * load files from disk through LoadLevelFile, which must refuse a crowded level and accept the
 * shipped ones. The last test runs a level in a full run context and compares hashes of the end
 * state.
 */
#include "engine/core/StateHash.h"
#include "game/content/LevelFile.h"
#include "game/stack/CollectableCandle.h"
#include "support/RunTestContext.h"
#include "support/StackTestLevels.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace wx::test {
namespace {

// Each text holds one fault, so the message can be pinned to it. Faults in the file as a whole
// carry only the file name, while faults in an object add its index and, once the type is known,
// its type.
TEST(LevelFile, BrokenFilesAreRejectedNamingTheObjectAndField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // In the case with two candles the first is sound and the second is not, which shows that the
    // index counts objects from 0 and is not simply the first one. The nine colours are one more
    // than the eight allowed.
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
        {R"({"objects": [{"type": "platform", "position": [0, 0, 1], "size": [6, 1, 10], "borderColor": "#b57d"}]})",
         "object 0 (platform): \"borderColor\" must be a colour"},
        {R"({"objects": [{"type": "platform", "position": [0, 0, 1], "size": [6, 0, 10]}]})",
         "\"size\" must be [x, y, z], each above 0"},
        {R"({"objects": [{"type": "knife", "position": [0, 0, 1], "size": [0.1, 1, 1], "collisionPoint": [0, 10.5, 0]}]})",
         "object 0 (knife): \"collisionPoint\" must be [x, y, z], each from -10 to 10"},
        {R"({"objects": [{"type": "candle", "position": [0, 0, 1], "colors": ["#111111", "#111111", "#111111",
            "#111111", "#111111", "#111111", "#111111", "#111111", "#111111"]}]})",
         "\"colors\" holds at most 8 colours"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseLevel(c.text, "test.json", error)) << c.text;
        // Only a fragment has to match, so a case may leave out the file name or the end of the
        // message.
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }
}

// A number outside its field's range would overflow a conversion, allocate without end, hang a
// loop or a frame, or take coins away: each is refused naming the object and the field.
TEST(LevelFile, NumbersOutsideTheirRangeAreRejected) {
    // Only the object under test is given. TrackLevel puts the platform before it as object 0,
    // which is why the messages speak of object 1.
    struct Case {
        const char* object;
        const char* message;
    };
    // 1e30 is still finite as a float, whose largest value is about 3.4e38, so a test for infinity
    // alone would let it through and the field's own range has to refuse it. Columns and coinValue
    // are tried on both sides of their ranges, as a lower bound is as easily lost as an upper one.
    const Case cases[] = {
        {R"({"type": "finishLine", "position": [0, 0, 9], "size": [6, 3, 1], "columns": 1000000000})",
         "object 1 (finishLine): \"columns\" must be a whole number from 1 to 10"},
        {R"({"type": "finishLine", "position": [0, 0, 9], "size": [6, 3, 1], "columns": 0})",
         "\"columns\" must be"},
        {R"({"type": "coin", "position": [0, 0, 9], "coinValue": 1e30})",
         "object 1 (coin): \"coinValue\" must be a whole number from 0 to 1000"},
        {R"({"type": "coin", "position": [0, 0, 9], "coinValue": -5})", "\"coinValue\" must be"},
        {R"({"type": "candle", "position": [0, 0, 9], "price": -1e30})",
         "object 1 (candle): \"price\" must be a number from 0 to 10000"},
        {R"({"type": "candle", "position": [0, 0, 9], "scale": [0.6, 1e30, 0.3]})",
         "\"scale\" must be [x, y, z], each"},
        {R"({"type": "platform", "position": [0, 0, 9], "size": [6, 1, 1e30]})",
         "object 1 (platform): \"size\" must be [x, y, z], each above 0 and at most 500"},
        {R"({"type": "platform", "position": [0, 0, 9], "size": [6, 1, 1e7]})", "\"size\" must be"},
        {R"({"type": "crusher", "position": [0, 0, 9], "size": [2, 1, 1], "period": 1e-30})",
         "object 1 (crusher): \"period\" must be a number from 0.05 to 600"},
        {R"({"type": "glitterStation", "position": [0, 0, 9], "size": [5, 3, 2], "tweenDuration": 1e-30})",
         "object 1 (glitterStation): \"tweenDuration\" must be a number from 0.05 to 600"},
        {R"({"type": "waxDropper", "position": [0, 0, 9], "size": [5, 2, 3], "color": "#ff0000", "tweenAmount": 1e30})",
         "\"tweenAmount\" must be a number from -100 to 100"},
        {R"({"type": "groundSaw", "position": [0, 0, 9], "radius": 1e30})",
         "\"radius\" must be a number above 0"},
        // Above 0 as written, but 0 once read as a float.
        {R"({"type": "groundSaw", "position": [0, 0, 9], "radius": 1e-300})",
         "\"radius\" must be a number above 0"},
        {R"({"type": "platform", "position": [0, 0, 9], "size": [6, 1e-46, 1]})",
         "\"size\" must be [x, y, z], each above 0"},
        {R"({"type": "coin", "position": [0, 0, 1e30]})",
         "object 1 (coin): \"position\" must be [x, y, z], each from -5000 to 5000"},
        {R"({"type": "coin", "position": [0, 0, 9], "rotation": [0, 1e30, 0]})",
         "\"rotation\" must be [x, y, z], each from -360 to 360"},
        {R"({"type": "finishLine", "position": [0, 0, 9], "size": [6, 3, 1], "candleLocations": [[0, 0, 1e30]]})",
         "\"candleLocations\" must be a list of [x, y, z], each number from -100 to 100"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseLevel(TrackLevel(c.object), "test.json", error)) << c.object;
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }
}

// The counterpart of the refusals above: the limits themselves are allowed, so a comparison that
// wrongly shut out the end value would fail here.
TEST(LevelFile, ValuesAtTheEndsOfTheirRangesLoad) {
    std::string error;
    const auto level = ParseLevel(TrackLevel(R"(
        {"type": "platform", "position": [-5000, 0, 5000], "size": [500, 500, 500], "rotation": [-360, 360, 0]},
        {"type": "candle", "position": [0, 0, 9], "price": 10000, "scale": [10, 10, 10]},
        {"type": "candle", "position": [0, 0, 9], "price": 0},
        {"type": "coin", "position": [0, 0, 9], "coinValue": 1000},
        {"type": "crusher", "position": [0, 0, 9], "size": [2, 1, 1], "period": 0.05, "delay": 600},
        {"type": "finishLine", "position": [0, 0, 9], "size": [6, 3, 1], "columns": 10})"),
                                  "test.json", error);
    ASSERT_TRUE(level) << error;
    // With the track's platform as object 0, index 3 is the second candle and index 4 the coin.
    // The fallback of -1 differs from the expected 0, so a price of 0 that was dropped as if it
    // were absent would show.
    EXPECT_EQ(level->objects[3].Float("price", -1), 0.0f);
    EXPECT_EQ(level->objects[4].Int("coinValue", 0), 1000);
}

TEST(LevelFile, HugeLevelsAreRefusedBeforeTheirObjectsAreRead) {
    // The platform and 1000 coins.
    std::string coins = R"({"type": "coin", "position": [0, 0, 9]})";
    // Starts at 1 because the string already holds one coin. That makes kMaxLevelObjects coins,
    // and the platform brings the total to one over the limit.
    for (size_t i = 1; i < kMaxLevelObjects; ++i) coins += R"(, {"type": "coin", "position": [0, 0, 9]})";
    std::string error;
    EXPECT_FALSE(ParseLevel(TrackLevel(coins), "test.json", error));
    EXPECT_NE(error.find("\"objects\" holds at most 1000 objects"), std::string::npos) << error;

    // Trailing spaces are valid in JSON, so nothing but the length can be at fault. The padding
    // alone equals the limit, and the level text in front of it takes the file over.
    const std::string padded = TrackLevel() + std::string(kMaxLevelFileBytes, ' ');
    EXPECT_FALSE(ParseLevel(padded, "test.json", error));
    EXPECT_NE(error.find("test.json: larger than 1048576 bytes"), std::string::npos) << error;
}

// Bodies that overlap meet in every physics step, so a crowd at one place costs the square of its
// size; a level may crowd only a few.
TEST(LevelFile, CrowdsOfBodiesAtOnePlaceAreRefused) {
    // n candles from (x, y, z) on, each (dx, dy) further.
    auto candles = [](int n, float x, float z, float dx = 0, float dy = 0, const std::string& extra = "") {
        std::string out;
        // With x -6.8 and dx 1.7, candle 0 stands at -6.8 and candle 4 at 0. The separator goes
        // before each candle but the first, so lists can be joined with a comma of the caller's
        // own. `extra` lands after the position, so it has to begin with a comma.
        for (int i = 0; i < n; ++i)
            out += (i ? ", " : "") + std::string(R"({"type": "candle", "position": [)") +
                   std::to_string(x + i * dx) + ", " + std::to_string(i * dy) + ", " + std::to_string(z) +
                   "]" + extra + "}";
        return out;
    };
    const std::string crusher = R"({"type": "crusher", "position": [0, 0, 30], "size": [1.7, 1, 1.5]})";
    struct Case {
        std::string objects;
        const char* refusal;  // nullptr: loads
    };
    // Of n candles at one place, each meets the n - 1 others. kMaxBodiesMet + 1 candles therefore
    // meet exactly the limit and load, and one more candle or a crusher goes beyond it. The long
    // candle is object 10: the nine before it stand 1.7 apart and do not meet each other, so only
    // the long one is over. In the last case a candle meets the 4 others of its own group and the
    // 5 turned ones, which makes 9.
    const Case cases[] = {
        {candles(kMaxBodiesMet + 1, 0, 30), nullptr},
        {candles(kMaxBodiesMet + 2, 0, 30), "object 1 (candle): meets 9 other candles and crushers"},
        {candles(kMaxBodiesMet, 0, 30) + ", " + crusher, nullptr},
        {candles(kMaxBodiesMet + 1, 0, 30) + ", " + crusher,
         "object 1 (candle): meets 9 other candles and crushers"},
        // Stacked apart or side by side: no overlap.
        {candles(40, 0, 30, 0, 0.7f), nullptr},
        {candles(5, 0, 30) + ", " + candles(5, 1.7f, 30) + ", " + candles(5, 0, 30.7f), nullptr},
        // A long candle meets every candle it lies across.
        {candles(9, -6.8f, 30, 1.7f) + ", " + candles(1, 0, 30, 0, 0, R"(, "scale": [6, 0.3, 0.3])"),
         "object 10 (candle): meets 9 other candles and crushers"},
        // Turned a quarter about y, a candle lies along the track.
        {candles(5, 0, 30) + ", " + candles(5, 0, 30.9f, 0, 0, R"(, "rotation": [0, 90, 0])"),
         "object 1 (candle): meets 9 other candles and crushers"},
    };
    for (const Case& c : cases) {
        std::string error;
        const bool loads = ParseLevel(TrackLevel(c.objects), "test.json", error).has_value();
        // A null refusal must not reach the search below, which needs a string to look for.
        if (!c.refusal) {
            EXPECT_TRUE(loads) << error << "\n" << c.objects;
            continue;
        }
        EXPECT_FALSE(loads) << c.objects;
        EXPECT_NE(error.find(c.refusal), std::string::npos) << "got: " << error;
    }

    // The same limit has to hold for a level read from disk, and the message then names that file.
    // Meeting 39 others means 40 bodies in one crowd.
    std::string error;
    EXPECT_FALSE(LoadLevelFile(std::string(WX_TESTDATA_DIR) + "/crowded_level.json", error));
    EXPECT_NE(error.find("crowded_level.json: object 1 (candle): meets 39 other candles and crushers"),
              std::string::npos)
        << error;
}

TEST(LevelFile, EveryShippedLevelLoads) {
    int count = 0;
    // The order of a directory listing is unspecified, so the error text, not the position in the
    // loop, tells which file failed.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(WX_ASSETS_DIR) + "/levels")) {
        std::string error;
        EXPECT_TRUE(LoadLevelFile(entry.path().string(), error)) << error;
        ++count;
    }
    EXPECT_GT(count, 0);
}

// Playing must depend on nothing but the level and the input, such as the clock, leftover state or
// the order of addresses in memory.
TEST(LevelFile, TheSameLevelAndInputGiveTheSameState) {
    const std::string level =
        TrackLevel(CandleAt(0, 4) + "," + CandleAt(-1.5f, 9) + "," + CandleAt(1.5f, 14) +
                   R"(, {"type": "finishLine", "position": [0, 0, 30], "size": [6, 3, 1]})");
    // The touch steers to one side and then the other past candles on both sides of the track, so
    // the hash covers more than a straight run. It ends at 2.0, leaving two of the four seconds to
    // play without input.
    const std::string script = R"([{"t": 0.2, "touch": "down", "x": 540, "y": 600},
        {"t": 0.8, "touch": "move", "x": 300, "y": 600}, {"t": 1.4, "touch": "move", "x": 800, "y": 600},
        {"t": 2.0, "touch": "up"}])";
    uint64_t hashes[2] = {};
    // Taken by reference, so each pass fills its own slot of the array. The context is built anew
    // inside the loop, so the second run inherits nothing from the first.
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
