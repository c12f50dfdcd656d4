// The designers' overview: each object's footprint lands where the level places it, in its
// type's colour, and the picture reaches from before the start to past the finish.

#include "app/native/LevelOverview.h"
#include "engine/text/FontAtlas.h"

#include <gtest/gtest.h>

namespace wx {
namespace {

TEST(LevelOverview, DrawsEachFootprintWhereTheLevelPlacesIt) {
    std::string error;
    const auto level =
        ParseLevel(R"({"objects": [{"type": "platform", "position": [0, 0, 50], "size": [6, 1, 100]},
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

TEST(LevelOverview, StationsKeepTheirLabelRowsAndDecorationsTakeOnlyTheRoomLeft) {
    // Thirty decorations at the start, then a station: the crowd must not push the station's label away.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < 30; ++i)
        text += R"({"type": "decoration", "shape": "sphere", "position": [0, 0, 0]},)";
    text += R"({"type": "waxDropper", "position": [0, 0, 33], "size": [0.5, 1, 0.5], "color": "#f15bb5"}]})";
    std::string error;
    const auto level = ParseLevel(text, "t.json", error);
    ASSERT_TRUE(level) << error;
    const OverviewImage img = DrawLevelOverview(*level, FontAtlas{}, OverviewImage{});
    // x from -4 to 4 beside a 40-pixel ruler (the track ends at 120), the labels from 134; z from -4.
    auto grey = [&](int x, int row) {
        const uint8_t* p = &img.rgba[(static_cast<size_t>(row) * img.width + x) * 4];
        return p[0] < 250;
    };
    auto greyIn = [&](int x, int from, int to) {
        int n = 0;
        for (int row = from; row <= to; ++row) n += grey(x, row);
        return n;
    };
    const int stationRow = 370, decorationRow = 40, leadersEnd = 129;
    for (const int x : {100, 125})
        EXPECT_GT(greyIn(x, stationRow - 2, stationRow + 6), 0)
            << x << ": the station's leader runs level to its label";
    EXPECT_EQ(greyIn(leadersEnd, decorationRow + 30, stationRow - 10), 0)
        << "no decoration label pushed up the column";
    EXPECT_GT(greyIn(leadersEnd, decorationRow - 20, decorationRow + 25), 0)
        << "decorations labelled where there is room";
}

}  // namespace
}  // namespace wx
