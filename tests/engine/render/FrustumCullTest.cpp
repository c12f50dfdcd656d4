#include "engine/render/CameraProjection.h"
#include "engine/render/FrustumCull.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderList.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

namespace wx {
namespace {

// A camera at the origin looking down +Z, as the game's cameras do.
CameraProjection Camera() {
    CameraProjection cam;
    cam.fovY = 60.0f;
    cam.nearClip = 0.3f;
    cam.farClip = 100.0f;
    cam.viewportWidth = 100;
    cam.viewportHeight = 100;
    cam.LookAt({0, 0, 0}, {0, 0, 1});
    return cam;
}

TEST(FrustumCull, OnlyBoxesWhollyBeyondOnePlaneAreOutside) {
    const glm::mat4 viewProj = Camera().ViewProjection();
    Bounds unit;
    unit.Encapsulate({-0.5f, -0.5f, -0.5f});
    unit.Encapsulate({0.5f, 0.5f, 0.5f});
    struct Case {
        const char* what;
        glm::vec3 at;
        bool outside;
    };
    for (const Case& c : {
             Case{"ahead", {0, 0, 10}, false},
             Case{"behind the camera", {0, 0, -5}, true},
             Case{"far to the right", {40, 0, 10}, true},
             Case{"far to the left", {-40, 0, 10}, true},
             Case{"high above", {0, 40, 10}, true},
             Case{"beyond the far plane", {0, 0, 150}, true},
             Case{"straddling the right edge", {6.0f, 0, 10}, false},
             Case{"around the camera itself", {0, 0, 0}, false},
         }) {
        EXPECT_EQ(OutsideFrustum(unit, viewProj * glm::translate(glm::mat4(1.0f), c.at)), c.outside)
            << c.what;
    }
    // A track from behind the camera to far ahead: its corners lie beyond different planes, no
    // corner in view, yet it crosses the picture.
    Bounds longBox;
    longBox.Encapsulate({-3, -1, -20});
    longBox.Encapsulate({3, -0.5f, 140});
    EXPECT_FALSE(OutsideFrustum(longBox, viewProj)) << "a box through the whole view";
    EXPECT_FALSE(OutsideFrustum(Bounds{}, viewProj)) << "an empty box is not judged";
}

// A part scaled to nothing is left out of every pass; one flattened along a single axis (a plane
// squashed to its own thickness) still covers pixels and is drawn.
TEST(FrustumCull, OnlyPartsScaledToNothingAreCollapsed) {
    const glm::mat4 placed = glm::rotate(glm::translate(glm::mat4(1.0f), {1, 2, 3}), 0.7f, {0, 1, 0});
    struct Case {
        const char* what;
        glm::vec3 scale;
        bool collapsed;
    };
    for (const Case& c : {
             Case{"scaled to nothing", {0, 0, 0}, true},
             Case{"flattened along one axis", {1, 0, 1}, false},
             Case{"tiny", {1e-4f, 1e-4f, 1e-4f}, false},
             Case{"as made", {1, 1, 1}, false},
         }) {
        EXPECT_EQ(Collapsed(glm::scale(placed, c.scale)), c.collapsed) << c.what;
    }

    HeadlessPlatform platform;
    platform.SetEchoLog(false);
    constexpr int kW = 32, kH = 32;
    ASSERT_TRUE(platform.EnableOffscreen(kW, kH));
    platform.BindOffscreen();
    GlRenderBackend gl(platform.GlLoader(), GlRenderSettings{.shadows = true, .shadowMapSize = 256});
    ASSERT_TRUE(gl.Ok()) << gl.Error();
    CameraProjection cam = Camera();
    cam.viewportWidth = kW;
    cam.viewportHeight = kH;
    const Mesh box = MeshBuilder::Box({1, 1, 1});
    Material lit("Standard");
    RenderList list;
    list.camera = {cam.View(), cam.Projection(), cam.position};
    list.items.push_back(
        {&box, 0, &lit, glm::scale(glm::translate(glm::mat4(1.0f), {0, 0, 5}), glm::vec3(0.0f))});
    gl.Render(list, kW, kH);
    EXPECT_EQ(gl.Stats().itemsCulled, 1) << "in the middle of the view, scaled to nothing";
    EXPECT_EQ(gl.Stats().drawCalls, 0);
}

// What the camera cannot see is left out of its passes, but still casts its shadow into view; the
// background fills only what the meshes leave empty, drawn after them.
TEST(FrustumCull, UnseenCastersStillShadowAndTheBackgroundStaysBehind) {
    HeadlessPlatform platform;
    platform.SetEchoLog(false);
    constexpr int kW = 48, kH = 48;
    ASSERT_TRUE(platform.EnableOffscreen(kW, kH));
    platform.BindOffscreen();
    GlRenderBackend gl(platform.GlLoader(), GlRenderSettings{.shadows = true, .shadowMapSize = 512});
    ASSERT_TRUE(gl.Ok()) << gl.Error();

    CameraProjection cam = Camera();
    cam.viewportWidth = kW;
    cam.viewportHeight = kH;
    cam.LookAt({0, 6, -6}, {0, 0, 4});
    const Mesh ground = MeshBuilder::Plane(6, 6);
    const Mesh box = MeshBuilder::Box({4, 4, 4});
    Material lit("Standard");
    lit.SetColor("MainColor", {1, 1, 1, 1});
    const auto sky = Texture::Painted(1, 1, [] { return std::vector<uint8_t>{0, 0, 255, 255}; });

    RenderList list;
    list.clearColor = {1, 0, 0, 1};
    list.background = sky.get();
    list.camera = {cam.View(), cam.Projection(), cam.position};
    list.light.direction = {1.0f, -1.0f, 0.0f};  // from the left: the box's shadow falls to the right
    list.items.push_back({&ground, 0, &lit, glm::translate(glm::mat4(1.0f), {0, 0, 4})});
    auto render = [&](bool withCaster) {
        list.items.resize(1);
        // High up and to the left, out of the picture; its shadow reaches the ground's centre.
        if (withCaster) list.items.push_back({&box, 0, &lit, glm::translate(glm::mat4(1.0f), {-9, 10, 4})});
        gl.Render(list, kW, kH);
        return platform.ReadPixels();
    };
    const std::vector<uint8_t> bare = render(false);
    const std::vector<uint8_t> shaded = render(true);
    EXPECT_EQ(gl.Stats().itemsCulled, 1) << "the box is out of the picture";
    EXPECT_EQ(gl.Stats().itemsDrawn, 1);

    auto at = [&](const std::vector<uint8_t>& px, glm::vec3 world) {
        const glm::vec3 s = cam.WorldToScreen(world);
        return &px[(static_cast<size_t>(s.y) * kW + static_cast<size_t>(s.x)) * 4];
    };
    const glm::vec3 centre{0, 0, 4};
    EXPECT_LT(at(shaded, centre)[1] + 20, at(bare, centre)[1]) << "the unseen box's shadow on the ground";
    const uint8_t* corner = &shaded[(static_cast<size_t>(kH - 1) * kW) * 4];  // top left: sky
    EXPECT_EQ(corner[0], 0);
    EXPECT_EQ(corner[2], 255) << "the background where no mesh is";
    EXPECT_GT(at(shaded, {2, 0, 2})[0], 100) << "the ground in front of the background";
}

}  // namespace
}  // namespace wx
