// A painted texture: its size is known at once, its pixels are painted on the first read of any
// kind, once, and a picture set over it replaces the painting.

#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <functional>

namespace wx {
namespace {

TEST(Texture, APaintedPictureIsPaintedOnceOnItsFirstRead) {
    const std::vector<std::pair<const char*, std::function<void(Texture&)>>> reads = {
        {"Pixels", [](Texture& t) { EXPECT_EQ(t.Pixels()[4], 10); }},
        {"GetPixel", [](Texture& t) { EXPECT_EQ(t.GetPixel(1, 0).r, 10); }},
        {"EditPixels", [](Texture& t) { EXPECT_EQ(t.EditPixels().size(), 2u * 1u * 4u); }},
        {"SetPixel",
         [](Texture& t) {
             t.SetPixel(0, 0, {1, 2, 3, 4});
             EXPECT_EQ(t.Pixels()[4], 10);
         }},
    };
    for (const auto& [name, read] : reads) {
        SCOPED_TRACE(name);
        int painted = 0;
        auto tex = Texture::Painted(2, 1, [&painted] {
            ++painted;
            return std::vector<uint8_t>{0, 0, 0, 255, 10, 20, 30, 255};
        });
        EXPECT_EQ(tex->Width(), 2);
        EXPECT_EQ(tex->Height(), 1);
        EXPECT_TRUE(tex->PaintPending());
        EXPECT_EQ(painted, 0);
        read(*tex);
        read(*tex);
        EXPECT_EQ(painted, 1);
        EXPECT_FALSE(tex->PaintPending());
    }
}

TEST(Texture, SettingAPictureDropsThePaintingStillToCome) {
    int painted = 0;
    auto tex = Texture::Painted(4, 4, [&painted] {
        ++painted;
        return std::vector<uint8_t>(64, 9);
    });
    tex->Set(1, 1, {5, 6, 7, 8});
    EXPECT_EQ(tex->Pixels(), (std::vector<uint8_t>{5, 6, 7, 8}));
    EXPECT_EQ(painted, 0);
}

}  // namespace
}  // namespace wx
