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
    auto runWindow = [&](double seconds) {
        bool changed = false;
        for (int i = 0; i < PixelRatioGovernor::kWindow; ++i)
            changed = governor.FrameTook(seconds) || changed;
        return changed;
    };
    EXPECT_FALSE(runWindow(1.0 / 60));
    EXPECT_DOUBLE_EQ(governor.Ratio(), 2.0);
    EXPECT_TRUE(runWindow(1.0 / 15));
    EXPECT_DOUBLE_EQ(governor.Ratio(), 1.75);
    for (int i = 0; i < 10; ++i) runWindow(1.0 / 15);
    EXPECT_DOUBLE_EQ(governor.Ratio(), 1.0);
    // Fast frames again do not bring the sharper buffer back within the run.
    EXPECT_FALSE(runWindow(1.0 / 60));
    EXPECT_DOUBLE_EQ(governor.Ratio(), 1.0);
}

}  // namespace wx
