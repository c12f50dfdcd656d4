#include "engine/render/CameraProjection.h"

#include <gtest/gtest.h>

namespace wx {
namespace {

TEST(CameraProjection, ScreenToWorldUndoesWorldToScreenAtTheSameDepth) {
    CameraProjection cam;
    cam.viewportWidth = 540;
    cam.viewportHeight = 960;
    cam.LookAt({0, 7.5f, -7}, {0, 0, 7});
    for (const glm::vec3& p : {glm::vec3(0, 0, 7), glm::vec3(-2, 0.5f, 3), glm::vec3(3, 1, 20)}) {
        const glm::vec3 s = cam.WorldToScreen(p);
        EXPECT_GT(s.z, 0.0f);
        const glm::vec3 back = cam.ScreenToWorld(s.x, s.y, s.z);
        EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-4f);
    }
    // The point looked at is in the middle of the screen; +X is to the right, up is up.
    const glm::vec3 centre = cam.WorldToScreen({0, 0, 7});
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    EXPECT_GT(cam.WorldToScreen({1, 0, 7}).x, centre.x);
    EXPECT_GT(cam.WorldToScreen({0, 1, 7}).y, centre.y);
    // One pixel to the right at the same depth spans the frustum's width over the viewport.
    const float width = 2.0f * centre.z * std::tan(glm::radians(cam.fovY) / 2) * cam.Aspect();
    const glm::vec3 a = cam.ScreenToWorld(centre.x, centre.y, centre.z);
    const glm::vec3 b = cam.ScreenToWorld(centre.x + 1, centre.y, centre.z);
    EXPECT_NEAR(glm::distance(a, b), width / 540.0f, 1e-5f);
}

// A run that draws nothing plays on twice the screenshot's pixels each way: the same share of the
// screen must move a point as far to the last bit, and as far as the pixels' own span there.
TEST(CameraProjection, AScreenMoveIsTheSameShareOfTheScreenAtEveryResolution) {
    const glm::vec3 p{0.4f, 0.0f, 9.3f};
    glm::vec3 moves[2];
    for (const int scale : {1, 2}) {
        CameraProjection cam;
        cam.viewportWidth = 540.0f * static_cast<float>(scale);
        cam.viewportHeight = 960.0f * static_cast<float>(scale);
        cam.LookAt({0.37f, 7.5f, -7}, {0.37f, 0, 7});
        moves[scale - 1] = cam.ScreenMoveToWorld(p, 3.7f * static_cast<float>(scale), 0.0f);
        const glm::vec3 s = cam.WorldToScreen(p);
        const glm::vec3 spanned = cam.ScreenToWorld(s.x + 3.7f * static_cast<float>(scale), s.y, s.z) -
                                  cam.ScreenToWorld(s.x, s.y, s.z);
        EXPECT_NEAR(glm::distance(moves[scale - 1], spanned), 0.0f, 1e-5f) << scale;
    }
    EXPECT_GT(moves[0].x, 0.0f);
    EXPECT_EQ(moves[0], moves[1]);
}

}  // namespace
}  // namespace wx
