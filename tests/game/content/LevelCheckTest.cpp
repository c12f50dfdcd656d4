// The designers' level check: each fault it looks for, found in a small level, and a sound level
// passing clean.

#include "game/content/LevelCheck.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace wx {
namespace {

// A 100 m track with a finish at 90; `objects` goes between them.
std::string Level(const std::string& objects, float finishZ = 90) {
    // The platform is object 0 and spans z 0 to 100 and x -3 to 3, so the first entry of `objects`
    // is object 1 in the findings. The finish line follows directly, so a non-empty `objects` must
    // end with a comma.
    return R"({"objects": [{"type": "platform", "position": [0, 0, 50], "size": [6, 1, 100]},)" + objects +
           R"({"type": "finishLine", "position": [0, 0, )" + std::to_string(finishZ) +
           R"(], "size": [6, 3, 1]}]})";
}

TEST(LevelCheck, FindsEachFaultNamingTheObject) {
    struct Case {
        std::string text;
        std::string finding;  // "" for a clean level
    };
    // The numbers sit just where one rule applies. A candle at x 4 is past the track's edge at 3,
    // and a coin at z 120 is past its end at 100. The stations at z 30 and 30.5, both 2 deep,
    // cover 29 to 31 and 29.5 to 31.5, so they overlap. The last two cases write out the whole
    // level, because they need a longer track or no finish line.
    const Case cases[] = {
        {Level(R"({"type": "candle", "position": [1, 0, 10]}, {"type": "coin", "position": [-2, 0.5, 20]},
                  {"type": "waxDropper", "position": [0, 0, 30], "size": [5, 2, 3], "color": "#f15bb5"},
                  {"type": "meltingZone", "position": [0, 0, 40], "size": [5, 1, 4]},
                  {"type": "decoration", "position": [9, 0, 40], "shape": "box"},)"),
         ""},
        {Level(R"({"type": "candle", "position": [4, 0, 10]},)"),
         "t.json: error: object 1 (candle): stands off the track at x 4.00, z 10.00"},
        {Level(R"({"type": "coin", "position": [0, 0, 120]},)"), "stands off the track"},
        {Level(R"({"type": "coin", "position": [0, 4, 20]},)"),
         "t.json: warning: object 1 (coin): cannot be reached"},
        {Level(R"({"type": "glitterStation", "position": [0, 0, 30], "size": [5, 3, 2]},
                  {"type": "packagingZone", "position": [1, 0, 30.5], "size": [3, 3, 2]},)"),
         "warning: object 2 (packagingZone): overlaps object 1 (glitterStation)"},
        {Level(R"({"type": "crusher", "position": [0, 0, 80], "size": [2, 2, 2]},)", 60),
         "error: object 2 (finishLine): stands at z 60.00, before object 1 (crusher) at z 80.00"},
        {R"({"objects": [{"type": "platform", "position": [0, 0, 250], "size": [6, 1, 500]},
                         {"type": "finishLine", "position": [0, 0, 480], "size": [6, 3, 1]}]})",
         "error: object 1 (finishLine): makes the track 480.00 m long, beyond the limit of 450.00 m"},
        {R"({"objects": [{"type": "platform", "position": [0, 0, 50], "size": [6, 1, 100]}]})",
         "t.json: error: has no finish line"},
    };
    for (const Case& c : cases) {
        // These levels must parse, since the faults are ones that only the check reports. A failed
        // ASSERT ends the whole test, not just this case.
        std::string error;
        const auto level = ParseLevel(c.text, "t.json", error);
        ASSERT_TRUE(level) << error;
        const std::string out = FormatFindings(*level, CheckLevel(*level));
        // A sound level must give an empty report, so even a warning fails it. For a faulty one it
        // is enough that the expected text appears somewhere.
        if (c.finding.empty())
            EXPECT_EQ(out, "") << c.text;
        else
            EXPECT_NE(out.find(c.finding), std::string::npos) << out;
    }
}

TEST(LevelCheck, EveryShippedLevelIsFreeOfErrors) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(WX_ASSETS_DIR) + "/levels")) {
        std::string error;
        const auto level = LoadLevelFile(entry.path().string(), error);
        ASSERT_TRUE(level) << error;
        // Warnings are let through here; only findings marked as errors fail a shipped level.
        for (const LevelFinding& f : CheckLevel(*level)) EXPECT_FALSE(f.error) << FormatFindings(*level, {f});
        ++checked;
    }
    // Without this, an empty levels folder would pass with nothing checked.
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace wx
