#include "game/persistence/LevelSequenceGenerator.h"

#include "game/persistence/LevelSequenceData.h"
#include "services/JsonText.h"
#include "support/TestPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace wx {
namespace {

TEST(LevelSequenceGeneratorTest, UniqueLevelsInOrderThenPassesThatNeverRepeatAcrossTheSeam) {
    test::TestPlatform platform(".");
    platform.Seed(7);
    auto random = [&platform](int lo, int hi) { return platform.RandomRange(lo, hi); };
    for (int count : {1, 2, 3, 7, 20, 999, 1000}) {
        const auto seq = LevelSequenceGenerator::GenerateLevelSequence(count, random);
        ASSERT_EQ(seq.size(), 1000u) << count;
        EXPECT_TRUE(LevelSequenceData{seq}.Problem(count).empty()) << count;  // every entry filled and valid
        for (int i = 0; i < count; ++i) EXPECT_EQ(seq[static_cast<size_t>(i)], i + 1);
        for (size_t start = static_cast<size_t>(count); start < seq.size();
             start += static_cast<size_t>(count)) {
            const size_t end = std::min(seq.size(), start + static_cast<size_t>(count));
            const std::set<int> pass(seq.begin() + static_cast<long>(start),
                                     seq.begin() + static_cast<long>(end));
            EXPECT_EQ(pass.size(), end - start) << count << ": a level twice in one pass at " << start;
            if (count > 1) {
                EXPECT_NE(seq[start], seq[start - 1]) << count << ": repeat across the seam at " << start;
            }
        }
    }
    EXPECT_TRUE(LevelSequenceGenerator::GenerateLevelSequence(0, random).empty());
    EXPECT_TRUE(LevelSequenceGenerator::GenerateLevelSequence(1001, random).empty());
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
    EXPECT_EQ(read->levelSequence, *written);
    EXPECT_FALSE(LevelSequenceGenerator::WriteLevelSequenceToFile(0, path, random, &error));
    EXPECT_FALSE(LevelSequenceGenerator::WriteLevelSequenceToFile(5, dir.Str() + "/no/such/dir/x.json",
                                                                  random, &error));
}

}  // namespace
}  // namespace wx
