/*
 * Draws four 20-pixel tiles side by side into an offscreen target in a single render, then reads
 * the pixels back. Each tile pairs plain or textured with square or rounded corners, and is judged
 * by two samples, its centre for the colour and its corner for the shape. Plain tiles are red and
 * textured ones green, so a tile drawn the wrong way shows in its centre.
 */
#include "engine/render/RenderList.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <vector>

namespace wx {
namespace {

// Plain and textured quads, with square and rounded corners, each drawn by a program of its own:
// each keeps its colour or picture, and only the rounded ones leave their corners clear.
TEST(ScreenQuad, PlainAndTexturedQuadsKeepTheirColourAndCorners) {
    HeadlessPlatform platform;
    platform.SetEchoLog(false);
    constexpr int kW = 80, kH = 20, kSide = 20;
    ASSERT_TRUE(platform.EnableOffscreen(kW, kH));
    platform.BindOffscreen();
    GlRenderBackend gl(platform.GlLoader(), GlRenderSettings{.shadows = false});
    ASSERT_TRUE(gl.Ok()) << gl.Error();
    const auto green = Texture::Painted(1, 1, [] { return std::vector<uint8_t>{0, 255, 0, 255}; });

    struct Case {
        const char* what;
        bool textured;
        float cornerRadius;
    };
    const Case cases[] = {
        {"plain, square", false, 0.0f},
        {"plain, rounded", false, 8.0f},
        {"textured, square", true, 0.0f},
        {"textured, rounded", true, 8.0f},
    };
    RenderList list;
    list.clearColor = {0, 0, 0, 1};
    for (int i = 0; i < 4; ++i) {
        ScreenQuad q;
        q.min = {static_cast<float>(i * kSide), 0.0f};
        q.max = {static_cast<float>((i + 1) * kSide), static_cast<float>(kSide)};
        // Textured quads get white so that the texture's pure green is expected unchanged at the
        // centre.
        q.color = cases[i].textured ? glm::vec4(1.0f) : glm::vec4(1, 0, 0, 1);
        q.texture = cases[i].textured ? green.get() : nullptr;
        q.cornerRadius = cases[i].cornerRadius;
        list.screen.emplace_back(q);
    }
    gl.Render(list, kW, kH);
    const std::vector<uint8_t> px = platform.ReadPixels();
    auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * kW + x) * 4]; };
    for (int i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        const uint8_t* centre = at(i * kSide + kSide / 2, kSide / 2);
        EXPECT_EQ(centre[0], c.textured ? 0 : 255) << c.what;
        EXPECT_EQ(centre[1], c.textured ? 255 : 0) << c.what;
        // With a radius of 8 the corner pixel's centre lies 7.5 * sqrt(2), about 10.6, from the
        // arc's centre, so it falls outside the rounded shape and keeps the black clear colour.
        const uint8_t* corner = at(i * kSide, 0);
        EXPECT_EQ(corner[0] + corner[1] > 0, c.cornerRadius == 0.0f) << c.what << ": the corner";
    }
}

}  // namespace
}  // namespace wx
