#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderList.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

namespace wx {
namespace {

// A candle lying along X with its own colour (red) and one layer of wax (blue), drawn through the
// real GL backend straight at the view: lying, and stood up as the game stands it (a quarter turn
// clockwise about Z, its positive end down). Standing, its own colour is at the base and the wax
// above it, where the player sees it.
TEST(CandleLayers, AnUprightCandleShowsItsWaxAboveItsOwnColour) {
    HeadlessPlatform platform;
    platform.SetEchoLog(false);
    ASSERT_TRUE(platform.EnableOffscreen(32, 64));
    platform.BindOffscreen();
    GlRenderBackend gl(platform.GlLoader(), GlRenderSettings{.shadows = false});
    ASSERT_TRUE(gl.Ok()) << gl.Error();

    const Mesh candle =
        MeshBuilder::Cylinder({.radius = 0.3f, .length = 1.6f, .segments = 16, .axis = Axis::X});
    struct Case {
        const char* shader;
        float turn;  // degrees about Z
        bool redAtBottom;
    } cases[] = {{"Candle", 90.0f, true}, {"CandleUpright", -90.0f, true}};
    for (const Case& k : cases) {
        Material wax(k.shader);
        wax.SetColor("Color_1", {1, 0, 0, 1});
        wax.SetColor("Color_2", {0, 0, 1, 1});
        RenderList list;
        list.clearColor = {0, 0, 0, 1};
        list.items.push_back(
            {&candle, 0, &wax, glm::rotate(glm::mat4(1.0f), glm::radians(k.turn), {0, 0, 1})});
        gl.Render(list, 32, 64);
        const std::vector<uint8_t> px = platform.ReadPixels();
        auto redder = [&](int y) {
            const size_t i = (static_cast<size_t>(y) * 32 + 16) * 4;
            return px[i] > px[i + 2];
        };
        EXPECT_EQ(redder(12), k.redAtBottom) << k.shader;
        EXPECT_EQ(redder(52), !k.redAtBottom) << k.shader;
    }
}

}  // namespace
}  // namespace wx
