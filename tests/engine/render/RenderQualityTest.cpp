#include "engine/render/CameraProjection.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

namespace wx {
namespace {

// Feeds `seconds` of frames of `frame` seconds each; returns how many steps the governor took.
int Play(RenderQualityGovernor& governor, double frame, double seconds) {
    int changes = 0;
    for (double t = 0; t < seconds; t += frame) changes += governor.FrameTook(frame) ? 1 : 0;
    return changes;
}

TEST(RenderQuality, SlowFramesStepDownWithinSecondsAndNeverBackUp) {
    struct Case {
        const char* what;
        double frame, seconds;
        int start, expectedStep;
    };
    for (const Case c : {
             Case{"a fast device keeps everything", 1.0 / 60, 20.0, 0, 0},
             Case{"at 45 a second nothing goes", 1.0 / 45, 20.0, 0, 0},
             // Five frames a second: a step each half second, not after a count of frames.
             Case{"a software rasteriser sheds a step each half second", 1.0 / 5.4, 1.1, 0, 2},
             Case{"the steps end at the smallest scene", 1.0 / 5.4, 30.0, 0, 4},
             Case{"hitches (a level loading) are not the pace", 0.4, 10.0, 0, 0},
             Case{"a software start is kept on a fast pace", 1.0 / 60, 5.0,
                  RenderQualityGovernor::kSoftwareStart, RenderQualityGovernor::kSoftwareStart},
         }) {
        RenderQualityGovernor governor(c.start);
        Play(governor, c.frame, c.seconds);
        EXPECT_EQ(governor.Step(), c.expectedStep) << c.what;
    }
    RenderQualityGovernor governor;
    Play(governor, 1.0 / 10, 1.2);
    const int slowed = governor.Step();
    EXPECT_GT(slowed, 0);
    EXPECT_EQ(Play(governor, 1.0 / 60, 30.0), 0) << "no flicker back to the sharper look";
    EXPECT_EQ(governor.Step(), slowed);
}

TEST(RenderQuality, TellsSoftwareRasterisersFromGpus) {
    for (const char* name :
         {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Google SwiftShader",
          "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)"})
        EXPECT_TRUE(RenderQualityGovernor::IsSoftwareRenderer(name)) << name;
    for (const char* name : {"Mali-G78", "Adreno (TM) 730", "Apple GPU", "NVIDIA GeForce RTX 3060/PCIe/SSE2",
                             "WebKit WebGL", ""})
        EXPECT_FALSE(RenderQualityGovernor::IsSoftwareRenderer(name)) << name;
}

// The scene drawn at half the pixels is scaled up the right way round, and screen items are
// still drawn at the target's own size over it.
TEST(RenderQuality, AScaledSceneIsScaledUpUnderFullSizeScreenItems) {
    HeadlessPlatform platform;
    platform.SetEchoLog(false);
    constexpr int kW = 32, kH = 64;
    ASSERT_TRUE(platform.EnableOffscreen(kW, kH));
    platform.BindOffscreen();
    GlRenderBackend gl(platform.GlLoader(), GlRenderSettings{.shadows = false});
    ASSERT_TRUE(gl.Ok()) << gl.Error();

    const Mesh candle =
        MeshBuilder::Cylinder({.radius = 0.3f, .length = 1.6f, .segments = 16, .axis = Axis::X});
    Material wax("Candle");
    wax.SetColor("Color_1", {1, 0, 0, 1});
    wax.SetColor("Color_2", {0, 0, 1, 1});
    RenderList list;
    list.clearColor = {0, 0, 0, 1};
    list.items.push_back({&candle, 0, &wax, glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0, 0, 1})});
    ScreenQuad bar;
    bar.min = {3, 30};
    bar.max = {4, 34};  // one pixel wide: a half-size draw would smear it over two
    bar.color = {0, 1, 0, 1};
    list.screen.emplace_back(bar);

    for (float scale : {1.0f, 0.5f}) {
        gl.Settings().sceneScale = scale;
        gl.Render(list, kW, kH);
        const std::vector<uint8_t> px = platform.ReadPixels();
        auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * kW + x) * 4]; };
        EXPECT_GT(at(16, 12)[0], at(16, 12)[2]) << "red at the bottom at scale " << scale;
        EXPECT_GT(at(16, 52)[2], at(16, 52)[0]) << "blue at the top at scale " << scale;
        EXPECT_EQ(at(3, 32)[1], 255) << "the screen item at scale " << scale;
        EXPECT_EQ(at(4, 32)[1], 0) << "the screen item's edge at scale " << scale;
    }
}

// Tiles side by side on the ground, one of each kind of mesh, lit from straight above through fog.
struct FourTiles {
    static constexpr int kW = 64, kH = 48;
    Mesh tile = MeshBuilder::Plane(1.9f, 4);
    Material standard{"Standard"}, unlit{"Unlit"}, candle{"Candle"}, pool{"Pool"};
    RenderList list;

    FourTiles() {
        CameraProjection cam;
        cam.viewportWidth = kW;
        cam.viewportHeight = kH;
        cam.LookAt({0, 3.5f, -2.5f}, {0, 0, 2});
        standard.SetColor("MainColor", {0.8f, 0.6f, 0.3f, 1});
        standard.SetFloat("Sheen", 1.0f);
        unlit.SetColor("MainColor", {0.2f, 0.7f, 0.4f, 1});
        candle.SetColor("Color_1", {1, 0, 0, 1});
        candle.SetColor("Color_2", {0, 0, 1, 1});
        pool.SetFloat("WaveTime", 1.3f);
        list.clearColor = {0, 0, 0, 1};
        list.camera = {cam.View(), cam.Projection(), cam.position};
        list.light.direction = {0.0f, -1.0f, 0.0f};
        list.fog = {.enabled = true, .color = {0.5f, 0.5f, 0.9f, 1}, .start = 2, .end = 12};
        float x = -3;
        for (const Material* m : {&standard, &unlit, &candle, &pool}) {
            list.items.push_back({&tile, 0, m, glm::translate(glm::mat4(1.0f), {x, 0, 2})});
            x += 2;
        }
    }
};

// A frame without a shadow map is drawn by programs made without the shadow lookup: each kind of
// mesh comes out pixel for pixel as the shadowed programs draw it where no shadow falls.
TEST(RenderQuality, WithoutShadowsEachKindOfMeshLooksAsItDoesUnshadowed) {
    HeadlessPlatform platform;
    platform.SetEchoLog(false);
    FourTiles scene;
    ASSERT_TRUE(platform.EnableOffscreen(FourTiles::kW, FourTiles::kH));
    platform.BindOffscreen();
    GlRenderBackend gl(platform.GlLoader(), GlRenderSettings{.shadows = true, .shadowMapSize = 512});
    ASSERT_TRUE(gl.Ok()) << gl.Error();

    gl.Render(scene.list, FourTiles::kW, FourTiles::kH);
    const std::vector<uint8_t> shadowed = platform.ReadPixels();
    gl.Settings().shadows = false;
    gl.Render(scene.list, FourTiles::kW, FourTiles::kH);
    const std::vector<uint8_t> unshadowed = platform.ReadPixels();
    ASSERT_EQ(shadowed.size(), unshadowed.size());
    int lit = 0, differ = 0;
    for (size_t i = 0; i < shadowed.size(); i += 4) {
        lit += shadowed[i] + shadowed[i + 1] + shadowed[i + 2] > 0 ? 1 : 0;
        differ += std::equal(&shadowed[i], &shadowed[i + 4], &unshadowed[i]) ? 0 : 1;
    }
    EXPECT_GT(lit, FourTiles::kW * FourTiles::kH / 4) << "the tiles fill the picture";
    EXPECT_EQ(differ, 0) << "pixels that differ without shadows";
}

// Every program the renderer can use is made with it: stepping down through every quality, from
// shadows on to the smallest scaled scene, compiles nothing in a frame (each compile is a hitch).
TEST(RenderQuality, NoStepBuildsAProgramWhileDrawing) {
    HeadlessPlatform platform;
    platform.SetEchoLog(false);
    constexpr int kW = 32, kH = 48;
    ASSERT_TRUE(platform.EnableOffscreen(kW, kH));
    platform.BindOffscreen();
    GlRenderBackend gl(platform.GlLoader(), GlRenderSettings{.shadows = true, .shadowMapSize = 512});
    ASSERT_TRUE(gl.Ok()) << gl.Error();

    const Mesh tile = MeshBuilder::Plane(1.9f, 4);
    Material standard("Standard"), unlit("Unlit"), candle("Candle"), pool("Pool");
    RenderList list;
    list.clearColor = {0, 0, 0, 1};
    float x = -3;
    for (const Material* m : {&standard, &unlit, &candle, &pool}) {
        list.items.push_back({&tile, 0, m, glm::translate(glm::mat4(1.0f), {x, 0, 2})});
        x += 2;
    }
    for (int step = 0; step < RenderQualityGovernor::StepCount(); ++step) {
        const RenderQuality q = RenderQualityGovernor::QualityOf(step);
        gl.Settings().shadows = q.shadows;
        gl.Settings().shadowMapSize = q.shadowMapSize;
        gl.Settings().sceneScale = q.sceneScale;
        gl.Settings().vertexLighting = q.vertexLighting;
        gl.Render(list, kW, kH);
        EXPECT_EQ(gl.Stats().programsBuilt, 0) << "step " << step;
    }
}

// Lit once a vertex, each kind of mesh keeps its look: on the flat tiles only the view's terms
// change across a face, and they stay per pixel; on a ball, whose light changes between its
// vertices, pixels move by a few levels at most. Lit per pixel again, the picture is the one it was.
TEST(RenderQuality, LitPerVertexEachKindOfMeshKeepsItsLook) {
    HeadlessPlatform platform;
    platform.SetEchoLog(false);
    FourTiles scene;
    const Mesh ball = MeshBuilder::Sphere(0.6f, 16, 12);
    scene.list.items.push_back(
        {&ball, 0, &scene.standard, glm::translate(glm::mat4(1.0f), {0.0f, 0.6f, 1.0f})});
    ASSERT_TRUE(platform.EnableOffscreen(FourTiles::kW, FourTiles::kH));
    platform.BindOffscreen();
    GlRenderBackend gl(platform.GlLoader(), GlRenderSettings{.shadows = false});
    ASSERT_TRUE(gl.Ok()) << gl.Error();

    auto render = [&](bool perVertex) {
        gl.Settings().vertexLighting = perVertex;
        gl.Render(scene.list, FourTiles::kW, FourTiles::kH);
        return platform.ReadPixels();
    };
    const std::vector<uint8_t> perPixel = render(false);
    const std::vector<uint8_t> perVertex = render(true);
    ASSERT_EQ(perPixel.size(), perVertex.size());
    int drawn = 0, differ = 0, worst = 0;
    long total = 0;
    for (size_t i = 0; i < perPixel.size(); i += 4) {
        drawn += perPixel[i] + perPixel[i + 1] + perPixel[i + 2] > 0 ? 1 : 0;
        differ += std::equal(&perPixel[i], &perPixel[i + 4], &perVertex[i]) ? 0 : 1;
        for (size_t c = i; c < i + 3; ++c) {
            const int d = std::abs(perPixel[c] - perVertex[c]);
            worst = std::max(worst, d);
            total += d;
        }
    }
    EXPECT_GT(drawn, FourTiles::kW * FourTiles::kH / 4) << "the tiles fill the picture";
    EXPECT_GT(differ, 0) << "the meshes were lit once a vertex";
    EXPECT_LT(static_cast<double>(total) / (3.0 * drawn), 1.0) << "mean difference a channel";
    EXPECT_LE(worst, 8) << "the highest difference a channel";
    EXPECT_EQ(render(false), perPixel) << "lit per pixel again";
}

}  // namespace
}  // namespace wx
