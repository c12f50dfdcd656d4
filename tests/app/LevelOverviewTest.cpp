// The designers' overview: each object's footprint lands where the level places it, in its
// type's colour, and the picture reaches from before the start to past the finish.

#include "app/native/LevelOverview.h"
#include "engine/text/FontAtlas.h"

#include <gtest/gtest.h>

namespace wx {
namespace {

TEST(LevelOverview, DrawsEachFootprintWhereTheLevelPlacesIt) {
    std::string error;
    const auto level = ParseLevel(R"({"objects": [{"type": "platform", "position": [0, 0, 50], "size": [6, 1, 100]},
        {"type": "waxDropper", "position": [-1, 0, 30], "size": [2, 2, 4], "color": "#f15bb5"},
        {"type": "finishLine", "position": [0, 0, 90], "size": [6, 3, 1]}]})",
                                  "t.json", error);
    ASSERT_TRUE(level) << error;
    const OverviewImage img = DrawLevelOverview(*level, FontAtlas{}, OverviewImage{});
    // 10 pixels a metre; z from -4 (the start, less 2 m, less a margin of 2) up to 102.
    EXPECT_EQ(img.height, 1060);
    auto pixel = [&](float x, float z) {
        const int px = 40 + static_cast<int>((x + 4) * 10), py = static_cast<int>((z + 4) * 10);
        const uint8_t* p = &img.rgba[(static_cast<size_t>(py) * img.width + px) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const auto dropper = pixel(-1, 31), ground = pixel(2, 31), beside = pixel(-3.8f, 31);
    EXPECT_GT(dropper[0], dropper[1] + 40);  // pink over lavender
    EXPECT_EQ(ground, (std::array<int, 3>{232, 226, 250}));
    EXPECT_EQ(beside, (std::array<int, 3>{255, 255, 255}));
    EXPECT_LT(pixel(0, 90.2f)[0], 120);  // the dark finish line
}

}  // namespace
}  // namespace wx
