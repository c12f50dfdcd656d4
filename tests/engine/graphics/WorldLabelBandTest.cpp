// World labels fade out as they rise into the screen band the environment keeps for the HUD.

#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SceneEnvironment.h"
#include "engine/graphics/SceneRenderer.h"
#include "engine/graphics/TextLabel.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wx {
namespace {

std::shared_ptr<FontAtlas> LoadFont() {
    auto font = std::make_shared<FontAtlas>();
    std::string error;
    EXPECT_TRUE(font->Load(std::string(WX_ASSETS_DIR) + "/fonts/ui_atlas.png",
                           std::string(WX_ASSETS_DIR) + "/fonts/ui_atlas.json", &error))
        << error;
    return font;
}

TEST(WorldLabels, FadeOutAsTheyRiseIntoTheHudBand) {
    test::SceneTestContext ctx;
    Scene& scene = ctx.GetScene();
    scene.Create("Camera").AddComponent<Camera>();  // at the origin, looking down +z
    auto& env = scene.Create("Environment").AddComponent<SceneEnvironment>();
    const SceneRenderer renderer(LoadFont());

    // Height on the screen (fraction from the bottom) → the label's alpha.
    const int width = 540, height = 960;
    const Camera& camera = *Camera::Main(scene);
    auto alphaAt = [&](float screenY) -> float {
        const glm::vec3 world =
            camera.Projection(width, height).ScreenToWorld(width * 0.5f, screenY * height, 10.0f);
        SceneObject& o = scene.Create("Label");
        o.GetTransform().SetPosition(world);
        o.AddComponent<TextLabel>().text = "+5$";
        RenderList list;
        renderer.Build(scene, width, height, list);
        scene.Destroy(o);
        ctx.Step();
        return list.worldTexts.empty() ? 0.0f : list.worldTexts.front().color.a;
    };

    EXPECT_FLOAT_EQ(alphaAt(0.95f), 1.0f) << "without a band every label shows";
    env.worldLabelCeiling = 0.85f;
    env.worldLabelFade = 0.05f;
    const struct {
        float y, alpha;
    } cases[] = {{0.5f, 1.0f}, {0.80f, 1.0f}, {0.825f, 0.5f}, {0.85f, 0.0f}, {0.95f, 0.0f}};
    for (const auto& c : cases) EXPECT_NEAR(alphaAt(c.y), c.alpha, 0.02f) << "label at " << c.y;
}

// A label the camera passes close by fades out before its letters can fill the screen.
TEST(WorldLabels, FadeOutAsTheyGrowTooLargeOnTheScreen) {
    test::SceneTestContext ctx;
    Scene& scene = ctx.GetScene();
    Camera& camera = scene.Create("Camera").AddComponent<Camera>();  // at the origin, looking down +z
    const SceneRenderer renderer(LoadFont());
    float limit = 0.0f;
    // One em `tall` (a fraction of the screen's height) at 10 m, however the size is made up.
    auto alphaAt = [&](float tall, float scale) -> float {
        SceneObject& o = scene.Create("Label");
        o.GetTransform().SetPosition({0.3f, -0.2f, 10.0f});
        o.GetTransform().localScale = glm::vec3(scale);
        auto& label = o.AddComponent<TextLabel>();
        label.text = "12$";
        label.fadeAboveScreenHeight = limit;
        label.style.size = tall * 2.0f * 10.0f * std::tan(glm::radians(camera.fovY) * 0.5f) / scale;
        RenderList list;
        renderer.Build(scene, 540, 960, list);
        scene.Destroy(o);
        ctx.Step();
        return list.worldTexts.empty() ? 0.0f : list.worldTexts.front().color.a;
    };
    EXPECT_FLOAT_EQ(alphaAt(0.5f, 1.0f), 1.0f) << "without a limit every label shows";
    limit = 0.08f;  // fades out between 8 % and 12 % of the screen's height
    const struct {
        float tall, scale, alpha;
    } cases[] = {{0.05f, 1.0f, 1.0f}, {0.08f, 1.0f, 1.0f}, {0.10f, 1.0f, 0.5f},
                 {0.10f, 2.5f, 0.5f}, {0.12f, 1.0f, 0.0f}, {0.5f, 1.0f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(alphaAt(c.tall, c.scale), c.alpha, 0.02f) << "one em " << c.tall << " tall";
}

}  // namespace
}  // namespace wx
