#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SceneRenderer.h"
#include "engine/graphics/TextLabel.h"
#include "engine/text/FontAtlas.h"
#include "engine/ui/UiRect.h"
#include "game/stack/PriceManager.h"
#include "support/GameTestContext.h"

#include <gtest/gtest.h>

namespace wx::test {
namespace {

// The alpha the chain's price tag is drawn with at this screen size; 0 when it is not drawn.
float DrawnTagAlpha(GameTestContext& g, int width, int height) {
    auto font = std::make_shared<FontAtlas>();
    std::string error;
    EXPECT_TRUE(font->Load(std::string(WX_ASSETS_DIR) + "/fonts/ui_atlas.png",
                           std::string(WX_ASSETS_DIR) + "/fonts/ui_atlas.json", &error))
        << error;
    const TextLabel& tag = *g.GetScene().FindObjectOfType<PriceManager>()->priceText.Get();
    RenderList list;
    EXPECT_TRUE(SceneRenderer(font).Build(g.GetScene(), width, height, list));
    for (const WorldText& t : list.worldTexts)
        if (t.layout == &tag.Layout(*font)) return t.color.a;
    return 0.0f;
}

// The tag over the chain is the run's score: drawn whole from the first touch on, with the camera
// at its closest, on a phone's screen and on a taller one, and the opening shot's picture of the
// candle to aim for stands clear of it.
TEST(PriceTag, IsDrawnWholeFromTheStartOfTheRun) {
    GameTestContext g(R"({"objects": [
        {"type": "platform", "position": [0, 0, 40], "size": [6, 1, 100]},
        {"type": "finishLine", "position": [0, 0, 60], "size": [6, 3, 1]}]})");
    g.TapTrack();
    g.Seconds(1.5);
    EXPECT_EQ(DrawnTagAlpha(g, 540, 960), 1.0f);
    EXPECT_EQ(DrawnTagAlpha(g, 390, 844), 1.0f);
    const Transform& tag = g.GetScene().FindObjectOfType<PriceManager>()->priceText->GetTransform();
    const glm::vec3 onScreen = Camera::Main(g.GetScene())->WorldToScreen(tag.Position());
    const auto* picture = g.GetScene().FindByName("TargetCandlePicture")->GetComponent<UiRect>();
    EXPECT_FALSE(picture->Placement().ContainsScreenPoint(glm::vec2(onScreen)));
}

}  // namespace
}  // namespace wx::test
