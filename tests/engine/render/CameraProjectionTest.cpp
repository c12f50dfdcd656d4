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

}  // namespace
}  // namespace wx
