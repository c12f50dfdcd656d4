/*
 * Checks the order in which levels are served over a sequence of 1000 entries. The levels first
 * come once each in number order, then return in shuffled passes, and the tests walk those passes
 * looking for duplicates, broken blocks and repeats where two passes meet. Randomness is handed in
 * as a function that draws from the test platform. The last test takes the same sequence through a
 * file and back.
 */
#include "game/persistence/LevelSequenceGenerator.h"

#include "engine/data/JsonText.h"
#include "game/persistence/LevelSequenceData.h"
#include "support/TestPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace wx {
namespace {

TEST(LevelSequenceGeneratorTest, UniqueLevelsInOrderThenPassesThatNeverRepeatAcrossTheSeam) {
    test::TestPlatform platform(".");
    platform.Seed(7);
    // Holds the platform by reference, so the platform has to outlive each call that draws from
    // it.
    auto random = [&platform](int lo, int hi) { return platform.RandomRange(lo, hi); };
    // The counts cover the uneven ends: 7 leaves a last pass of 6 entries, 999 leaves a pass of
    // one, and 1000 leaves no room for a replay.
    for (int count : {1, 2, 3, 7, 20, 999, 1000}) {
        const auto seq = LevelSequenceGenerator::GenerateLevelSequence(count, random);
        ASSERT_EQ(seq.size(), 1000u) << count;
        EXPECT_TRUE(LevelSequenceData{seq}.Problem(count).empty()) << count;  // every entry filled and valid
        // Levels are numbered from 1 and entries from 0, hence the offset.
        for (int i = 0; i < count; ++i) EXPECT_EQ(seq[static_cast<size_t>(i)], i + 1);
        for (size_t start = static_cast<size_t>(count); start < seq.size();
             start += static_cast<size_t>(count)) {
            // The sequence may stop in the middle of a pass. With 7 levels the last pass starts at
            // 994 and is cut at 1000, not 1001.
            const size_t end = std::min(seq.size(), start + static_cast<size_t>(count));
            // A set drops duplicates, so its size equals the length of the pass only when no level
            // occurs twice.
            const std::set<int> pass(seq.begin() + static_cast<long>(start),
                                     seq.begin() + static_cast<long>(end));
            EXPECT_EQ(pass.size(), end - start) << count << ": a level twice in one pass at " << start;
            // A single level can't help following itself.
            if (count > 1) {
                EXPECT_NE(seq[start], seq[start - 1]) << count << ": repeat across the seam at " << start;
            }
        }
    }
    // No levels, or more levels than the 1000 entries can hold, give an empty sequence.
    EXPECT_TRUE(LevelSequenceGenerator::GenerateLevelSequence(0, random).empty());
    EXPECT_TRUE(LevelSequenceGenerator::GenerateLevelSequence(1001, random).empty());
}

TEST(LevelSequenceGeneratorTest, ACurveReplaysOnlyTheLaterLevelsInWholeBlocksInTheirOrder) {
    test::TestPlatform platform(".");
    platform.Seed(3);
    auto random = [&platform](int lo, int hi) { return platform.RandomRange(lo, hi); };
    // The number of levels, the first level that may be replayed, and the length of the blocks
    // that stay together.
    struct Case {
        int count, first, block;
    };
    // With 24, 9, 4 the replayed levels are 9 to 24 in four full blocks. With 14, 9, 4 they are
    // 9-12 and the short block 13-14. With 5, 9, 4 the first replayed level doesn't exist, so
    // levels 1 to 5 return as 1-4 and 5.
    for (const Case c : {Case{24, 9, 4}, Case{14, 9, 4}, Case{10, 3, 3}, Case{5, 9, 4}}) {
        const auto seq =
            LevelSequenceGenerator::GenerateLevelSequence(c.count, random, {}, {c.first, c.block});
        ASSERT_EQ(seq.size(), 1000u) << c.count;
        EXPECT_TRUE(LevelSequenceData{seq}.Problem(c.count).empty()) << c.count;
        const int first = c.first <= c.count ? c.first : 1;  // too few levels: everything comes back
        const size_t passLength = static_cast<size_t>(c.count - first + 1);
        for (size_t i = static_cast<size_t>(c.count); i < seq.size(); ++i) {
            const int level = seq[i];
            ASSERT_GE(level, first) << c.count << ": a tutorial level replayed at " << i;
            // Inside a block a level follows the one before it; a block's start follows another
            // block's end, never its own.
            if ((level - first) % c.block != 0) {
                // For first 9 and block 4, level 10 is at offset 1 in its block, so 9 must stand
                // before it.
                EXPECT_EQ(seq[i - 1], level - 1) << c.count << ": a block broken at " << i;
            } else {
                const int prev = seq[i - 1];
                // The last block can be short: for 14, 9, 4 the block that starts at 13 ends at
                // 14, not 16.
                const int ownEnd = std::min(c.count, level + c.block - 1);
                // For first 9 and block 4, level 12 ends a block because 12 - 9 + 1 is 4. The test
                // against count admits the end of a short last block, such as 14.
                EXPECT_TRUE((prev - first + 1) % c.block == 0 || prev == c.count) << c.count << " at " << i;
                // A pass of one block could only follow itself. The four cases above all have at
                // least two blocks.
                if (passLength > static_cast<size_t>(c.block)) {
                    EXPECT_NE(prev, ownEnd) << c.count << ": the same block across the seam at " << i;
                }
            }
        }
        // Only whole passes are counted here. For 14, 9, 4 the last two entries are left over, and
        // the loop above has already checked them one by one.
        for (size_t start = static_cast<size_t>(c.count); start + passLength <= seq.size();
             start += passLength) {
            const std::set<int> pass(seq.begin() + static_cast<long>(start),
                                     seq.begin() + static_cast<long>(start + passLength));
            EXPECT_EQ(pass.size(), passLength) << c.count << ": a level twice in one pass at " << start;
        }
    }
}

TEST(LevelSequenceGeneratorTest, TheWrittenFileReadsBackAsTheSequence) {
    test::TempDir dir;
    test::TestPlatform platform(dir.Str());
    auto random = [&platform](int lo, int hi) { return platform.RandomRange(lo, hi); };
    const std::string path = dir.Str() + "/level_sequence.json";
    std::string error;
    const auto written = LevelSequenceGenerator::WriteLevelSequenceToFile(5, path, random, &error);
    ASSERT_TRUE(written) << error;
    const auto read = LevelSequenceData::FromJson(ReadTextFile(path).value_or(""));
    ASSERT_TRUE(read);
    // The call returns the sequence it wrote, so the file is compared with that and not with a
    // second random draw.
    EXPECT_EQ(read->levelSequence, *written);
    EXPECT_FALSE(LevelSequenceGenerator::WriteLevelSequenceToFile(0, path, random, &error));
    // The writer reports a missing folder as a failure.
    EXPECT_FALSE(LevelSequenceGenerator::WriteLevelSequenceToFile(5, dir.Str() + "/no/such/dir/x.json",
                                                                  random, &error));
}

}  // namespace
}  // namespace wx
