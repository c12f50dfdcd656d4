// What every backend inherits: the seeded random source, the log and the haptic record. Exercised
// through the headless backend, the one that needs no window.
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

namespace wx {
namespace {

// Takes count numbers one after another from the platform's own source. A second call carries on
// where the first stopped, unless the platform is seeded again in between.
std::vector<int> Draw(HeadlessPlatform& platform, int count, int lo, int hi) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(platform.RandomRange(lo, hi));
    return values;
}

TEST(PlatformRandom, SameSeedGivesSameSequenceAndOtherSeedsDiffer) {
    HeadlessPlatform a, b, c;
    a.Seed(7);
    b.Seed(7);
    c.Seed(8);
    const auto first = Draw(a, 200, -50, 50);
    EXPECT_EQ(first, Draw(b, 200, -50, 50));
    // Over 200 draws from 100 possible values, two different sequences agreeing by chance is
    // practically ruled out.
    EXPECT_NE(first, Draw(c, 200, -50, 50));

    a.Seed(7);  // reseeding restarts the sequence
    EXPECT_EQ(first, Draw(a, 200, -50, 50));
}

TEST(PlatformRandom, KnownValuesStayTheSameAcrossBuilds) {
    // Web and desktop builds must draw the same numbers from the same seed, whatever their
    // standard library, so a few draws are pinned here.
    HeadlessPlatform platform;
    // Both lists start from the same raw draws, as the seed is set again between them. The last
    // two digits of 406, 824, 450 and 662, shifted by -50, give -44, -26, 0 and 12, which fits a
    // reduction by remainder. Another way of mapping draws onto a range would change these numbers
    // even with the same generator.
    platform.Seed(42);
    EXPECT_EQ(Draw(platform, 8, 0, 1000), (std::vector<int>{406, 824, 450, 662, 381, 428, 536, 144}));
    platform.Seed(42);
    EXPECT_EQ(Draw(platform, 4, -50, 50), (std::vector<int>{-44, -26, 0, 12}));
}

TEST(PlatformRandom, StaysInsideHalfOpenRangeAndReachesBothEnds) {
    struct Case {
        int lo, hi;
    };
    // {5, 6} leaves a single possible value, and the last two ranges touch the limits of int,
    // where careless arithmetic would overflow. No range holds more than six values, so 500 draws
    // are ample to meet both ends.
    const Case cases[] = {{0, 2}, {-3, 3}, {5, 6}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}};
    for (const Case& c : cases) {
        HeadlessPlatform platform;
        std::set<int> seen;
        for (int v : Draw(platform, 500, c.lo, c.hi)) {
            ASSERT_GE(v, c.lo) << c.lo << ".." << c.hi;
            ASSERT_LT(v, c.hi) << c.lo << ".." << c.hi;
            seen.insert(v);
        }
        EXPECT_EQ(*seen.begin(), c.lo) << c.lo << ".." << c.hi;
        EXPECT_EQ(*seen.rbegin(), c.hi - 1) << c.lo << ".." << c.hi;
    }
}

TEST(PlatformRandom, FullIntRangeDoesNotOverflow) {
    HeadlessPlatform platform;
    bool negative = false, positive = false;
    // The width of this range is 4294967295, which does not fit in an int, so it has to be
    // computed in a wider or unsigned type.
    for (int v : Draw(platform, 200, INT_MIN, INT_MAX)) {
        negative |= v < 0;
        positive |= v > 0;
        ASSERT_LT(v, INT_MAX);
    }
    EXPECT_TRUE(negative && positive);
}

TEST(PlatformRandom, EmptyOrReversedRangeReturnsMinimumWithoutDrawing) {
    // Neither platform is seeded, so the comparison relies on both starting from the same state.
    // If empty ranges used up draws, drawn would be three numbers ahead of fresh.
    HeadlessPlatform drawn, fresh;
    for (auto [lo, hi] : {std::pair{4, 4}, {4, 3}, {0, INT_MIN}}) EXPECT_EQ(drawn.RandomRange(lo, hi), lo);
    // The empty draws consumed nothing: both sources are still in step.
    EXPECT_EQ(Draw(drawn, 20, 0, 100), Draw(fresh, 20, 0, 100));
}

TEST(PlatformLog, KeepsLinesInOrderWithOrWithoutEcho) {
    HeadlessPlatform platform;
    platform.SetEchoLog(false);
    platform.Log("first");
    platform.Log("");
    platform.Log("third line");
    EXPECT_EQ(platform.LogLines(), (std::vector<std::string>{"first", "", "third line"}));
}

TEST(PlatformLog, KeepsABoundedTailAndCountsWhatItDropped) {
    HeadlessPlatform platform;
    platform.SetEchoLog(false);
    const size_t kept = PlatformBase::kKeptLogLines;
    for (size_t i = 0; i < kept + 250; ++i) platform.Log("line " + std::to_string(i));
    ASSERT_EQ(platform.LogLines().size(), kept);
    EXPECT_EQ(platform.LogLines().front(), "line 250");
    EXPECT_EQ(platform.LogLines().back(), "line " + std::to_string(kept + 249));
    EXPECT_EQ(platform.LogLinesDropped(), 250u);

    // The haptic record is bounded in the same way, with a limit and a drop count of its own.
    for (size_t i = 0; i < PlatformBase::kKeptHaptics + 3; ++i) platform.PlayHaptic(HapticKind::Success);
    EXPECT_EQ(platform.HapticsPlayed().size(), PlatformBase::kKeptHaptics);
    EXPECT_EQ(platform.HapticsDropped(), 3u);
}

TEST(PlatformHaptics, RecordsEveryKindInOrderWithDistinctNames) {
    // The list is written by hand, so a new kind is checked only once it is added here.
    const std::vector<HapticKind> all = {
        HapticKind::Selection,   HapticKind::Success,     HapticKind::Warning,
        HapticKind::Failure,     HapticKind::LightImpact, HapticKind::MediumImpact,
        HapticKind::HeavyImpact, HapticKind::RigidImpact, HapticKind::SoftImpact};
    HeadlessPlatform platform;
    std::set<std::string> names;
    for (HapticKind kind : all) {
        platform.PlayHaptic(kind);
        names.insert(HapticKindName(kind));
    }
    platform.PlayHaptic(HapticKind::Success);  // repeats are kept, not merged
    auto expected = all;
    expected.push_back(HapticKind::Success);
    EXPECT_EQ(platform.HapticsPlayed(), expected);
    // The set merges equal names, so matching sizes mean that no two kinds share one.
    EXPECT_EQ(names.size(), all.size());
    EXPECT_EQ(names.count("Unknown"), 0u);
    EXPECT_STREQ(HapticKindName(HapticKind::LightImpact), "LightImpact");
}

}  // namespace
}  // namespace wx
