// The CPU mip levels: each pixel the rounded mean of the block it covers, odd sizes rounded
// down with the last row or column standing in for the one past the edge.

#include "engine/render/MipLevels.h"

#include <gtest/gtest.h>

#include <vector>

namespace wx {
namespace {

TEST(MipLevels, EachPixelIsTheRoundedMeanOfTheBlockItCovers) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<uint8_t> grey;  // one channel, repeated into RGBA (alpha 255)
        std::vector<uint8_t> halved;
    };
    for (const Case& c : std::vector<Case>{
             {"2x2", 2, 2, {0, 10, 20, 31}, {15}},  // 61 / 4 rounds to 15
             {"4x2", 4, 2, {0, 0, 100, 200, 0, 4, 100, 200}, {1, 150}},
             {"3x1", 3, 1, {10, 20, 255}, {15}},  // 1 wide, the third column dropped
             {"1x3", 1, 3, {8, 16, 99}, {12}},
             {"1x1", 1, 1, {77}, {77}},
         }) {
        std::vector<uint8_t> rgba;
        for (uint8_t g : c.grey) rgba.insert(rgba.end(), {g, g, static_cast<uint8_t>(255 - g), 255});
        std::vector<uint8_t> out{1, 2, 3};
        HalveRgba(rgba.data(), c.width, c.height, out);
        ASSERT_EQ(out.size(), c.halved.size() * 4) << c.what;
        for (size_t i = 0; i < c.halved.size(); ++i) {
            EXPECT_EQ(out[4 * i], c.halved[i]) << c.what << " pixel " << i;
            EXPECT_EQ(out[4 * i + 1], c.halved[i]) << c.what << " pixel " << i;
            EXPECT_EQ(out[4 * i + 3], 255) << c.what << " pixel " << i;
        }
    }
}

}  // namespace
}  // namespace wx
