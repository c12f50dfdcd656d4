// The shipped levels as a whole: enough of them, every station and hazard on the track, looks
// that change every few levels, and a clear start for the longest starting chain.

#include "engine/data/JsonText.h"
#include "game/content/LevelFile.h"
#include "game/persistence/LevelSequenceData.h"
#include "game/persistence/LevelSequenceGenerator.h"
#include "game/track/CandleFactory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace wx {
namespace {

// Loads level 1, 2, 3 and so on until a file fails to load, so level n sits at index n - 1 and a
// gap or a broken file ends the list there. The %02d pads to at least two digits: 7 gives
// level_07.json, 100 gives level_100.json.
std::vector<LevelData> ShippedLevels() {
    std::vector<LevelData> levels;
    for (int n = 1;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "/levels/level_%02d.json", n);
        std::string error;
        auto level = LoadLevelFile(std::string(WX_ASSETS_DIR) + name, error);
        if (!level) break;
        levels.push_back(std::move(*level));
    }
    return levels;
}

/// What a level looks like: its sky, its fog and the colour of its track.
std::string LookOf(const LevelData& level) {
    // Everything is joined into one string so that looks can be compared with == and counted in a
    // set. std::to_string keeps six decimals, so fog colours that differ only beyond those count
    // as equal.
    std::string look = level.background;
    for (float c : {level.fogColor.r, level.fogColor.g, level.fogColor.b}) look += "," + std::to_string(c);
    for (const LevelObject& o : level.objects)
        if (o.type == "platform") look += "," + o.String("color", "default");
    return look;
}

TEST(ShippedLevels, AHundredLevelsUseEveryStationAndHazardUnderAtLeastSixLooks) {
    const auto levels = ShippedLevels();
    // The list stops at the first file that fails, so a broken level 57 shows up here as a count
    // of 56.
    ASSERT_GE(levels.size(), 100u);
    std::set<std::string> types;
    std::set<std::string> looks;
    size_t run = 0;
    std::string previous;
    for (const LevelData& level : levels) {
        for (const LevelObject& o : level.objects) types.insert(o.type);
        const std::string look = LookOf(level);
        looks.insert(look);
        // A look is never empty, as the fog always adds to it, so the first level starts a run of
        // 1. Looks A, A, B give runs 1, 2, 1.
        run = look == previous ? run + 1 : 1;
        previous = look;
        EXPECT_LE(run, 4u) << level.name << ": the fifth level in a row with the same look";
    }
    for (const char* type :
         {"waxDropper", "glitterStation", "shapeDoor", "packagingZone", "verticalTurningZone", "coin",
          "meltingZone", "burningZone", "crusher", "groundSaw", "knife", "mud"})
        EXPECT_TRUE(types.count(type)) << "no level places a " << type;
    EXPECT_GE(looks.size(), 6u);
}

TEST(ShippedLevels, TheLongestStartingChainReachesNothingOnTheTrack) {
    // Sixteen starting candles in a row from the character, plus a metre for the character itself.
    const float reach = 16 * 2 * CandleDesc{}.scale.z + 1.0f;
    for (const LevelData& level : ShippedLevels()) {
        for (size_t i = 0; i < level.objects.size(); ++i) {
            const LevelObject& o = level.objects[i];
            // These types may lie within the chain's reach; every other type is checked.
            if (o.type == "platform" || o.type == "decoration" || o.type == "finishLine") continue;
            // The position is the middle of the object, so one at z 60 with a depth of 4 begins at
            // 58. Without a size the position itself is the edge.
            const float nearEdge = o.position.z - (o.size ? o.size->z / 2 : 0.0f);
            EXPECT_GT(nearEdge, reach)
                << level.name << ": object " << i << " (" << o.type << ") at z " << o.position.z;
        }
    }
}

TEST(ShippedLevels, TheShippedSequenceReplaysOnlyWholeBlocksAfterTheTutorial) {
    const int count = static_cast<int>(ShippedLevels().size());
    const auto data = LevelSequenceData::FromJson(
        ReadTextFile(std::string(WX_ASSETS_DIR) + "/level_sequence.json").value_or(""));
    ASSERT_TRUE(data);
    ASSERT_TRUE(data->Problem(count).empty()) << data->Problem(count);
    const auto& seq = data->levelSequence;
    const auto curve = LevelSequenceGenerator::kShippedCurve;
    for (size_t i = 0; i < seq.size(); ++i) {
        // The first pass plays each level once in order: entry 0 is level 1.
        if (i < static_cast<size_t>(count)) {
            EXPECT_EQ(seq[i], static_cast<int>(i) + 1);
            continue;
        }
        // Stopping here also keeps the difference below from going negative before the remainder
        // is taken.
        ASSERT_GE(seq[i], curve.firstReplayed) << "a tutorial level replayed at " << i;
        // A level at a block's start may follow anything; any other must come right after its
        // predecessor. With a first replayed level of 5 and blocks of 4, levels 5, 9 and 13 start
        // blocks, while 7 must follow 6.
        if ((seq[i] - curve.firstReplayed) % curve.blockLength != 0) {
            EXPECT_EQ(seq[i - 1], seq[i] - 1) << "a block broken at " << i;
        }
    }
}

}  // namespace
}  // namespace wx
