#include "platform/PixelRatioGovernor.h"

#include <gtest/gtest.h>

namespace wx {

TEST(PixelRatioGovernor, CapsTheDeviceRatioAndKeepsLowerOnes) {
    struct Case {
        double device, expected;
    };
    for (const Case c :
         {Case{3.0, 2.0}, Case{2.0, 2.0}, Case{1.5, 1.5}, Case{1.0, 1.0}, Case{0.75, 0.75}, Case{0, 1.0}})
        EXPECT_DOUBLE_EQ(PixelRatioGovernor(c.device).Ratio(), c.expected) << "device ratio " << c.device;
}

TEST(PixelRatioGovernor, LongFramesLowerTheRatioStepByStepDownToOne) {
    PixelRatioGovernor governor(3.0);
    // It decides on elapsed time, so a device at fifteen frames a second is helped within a second
    // (not after sixty of its frames, four seconds, a step).
    auto play = [&](double frame, double seconds) {
        bool changed = false;
        for (double t = 0; t < seconds; t += frame) changed = governor.FrameTook(frame) || changed;
        return changed;
    };
    EXPECT_FALSE(play(1.0 / 60, 1.0));
    EXPECT_DOUBLE_EQ(governor.Ratio(), 2.0);
    EXPECT_TRUE(play(1.0 / 15, 1.1));
    EXPECT_GE(governor.Ratio(), 1.5);
    EXPECT_LE(governor.Ratio(), 1.75);
    play(1.0 / 15, 1.5);
    EXPECT_DOUBLE_EQ(governor.Ratio(), 1.0);
    // Fast frames again do not bring the sharper buffer back within the run.
    EXPECT_FALSE(play(1.0 / 60, 10.0));
    EXPECT_DOUBLE_EQ(governor.Ratio(), 1.0);
}

// Once the page has settled the ratio holds, however slow the frames: a level in play keeps its
// pixels (and its replay the fingers' places).
TEST(PixelRatioGovernor, HoldsTheRatioOnceThePageHasSettled) {
    PixelRatioGovernor governor(2.0);
    for (double t = 0; t < PixelRatioGovernor::kSettleSeconds + 0.1; t += 1.0 / 60)
        governor.FrameTook(1.0 / 60);
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(governor.FrameTook(1.0 / 5));
    EXPECT_DOUBLE_EQ(governor.Ratio(), 2.0);
}

}  // namespace wx
