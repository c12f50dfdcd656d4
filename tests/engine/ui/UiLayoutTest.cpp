/*
 * Checks where UI elements land on surfaces of different shape and what reaches the render list.
 * The tests build a scene, change component fields directly and read the result through Placement,
 * ScreenCenter or Draw, which appends the UI to a fresh RenderList. No frame is stepped, so a read
 * has to reflect the fields as they are at that moment. Quads then picks out the image quads in
 * draw order. Expected boxes are in surface pixels with y growing upwards, while element sizes are
 * in canvas units.
 */
#include "engine/render/RenderList.h"
#include "engine/render/Texture.h"
#include "engine/text/FontAtlas.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTree.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

namespace wx {
namespace {

using test::UiFixture;

void ExpectVec(glm::vec2 got, glm::vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

// Keeps the list's order, on which the draw order test relies, and skips other items such as text.
std::vector<ScreenQuad> Quads(const RenderList& list) {
    std::vector<ScreenQuad> out;
    for (const ScreenItem& item : list.screen)
        if (const auto* q = std::get_if<ScreenQuad>(&item)) out.push_back(*q);
    return out;
}

RenderList Draw(UiFixture& f, const FontAtlas* font = nullptr) {
    RenderList list;
    AppendUiToRenderList(f.ctx.GetScene(), f.ctx.platform.width, f.ctx.platform.height, font, list);
    return list;
}

TEST(UiLayout, AnchorsAndPivotsOnSurfacesOfDifferentShape) {
    struct Element {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    };
    const Element centred{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}};
    // On the reference surface the pivot sits at (0 + 20, 1920 - 40) = (20, 1880). It is the
    // element's top left corner, so the 300 by 120 box spans (20, 1760) to (320, 1880).
    const Element topLeft{"top left", {0, 1}, {0, 1}, {0, 1}, {20, -40}, {300, 120}};
    // The anchors span the full width, so sizeDelta.x is added to it: 1080 - 100 = 980, centred on
    // 540, gives x 50 to 1030. On a canvas 2160 units wide the strip is 2060 wide.
    const Element bottomStrip{"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-100, 150}};
    struct Case {
        int width, height;
        const Element* element;
        glm::vec2 min, max;  // surface pixels
    };
    // The expected scale is the smaller of width / 1080 and height / 1920: a 540x1920 surface
    // gives min(0.5, 1) = 0.5.
    const Case cases[] = {
        // Reference surface: canvas units are pixels.
        {1080, 1920, &centred, {440, 910}, {640, 1010}},
        {1080, 1920, &topLeft, {20, 1760}, {320, 1880}},
        {1080, 1920, &bottomStrip, {50, 30}, {1030, 180}},
        // Wider than the reference: scale 1 from the height, the canvas is 2160 units wide.
        {2160, 1920, &centred, {980, 910}, {1180, 1010}},
        {2160, 1920, &topLeft, {20, 1760}, {320, 1880}},
        {2160, 1920, &bottomStrip, {50, 30}, {2110, 180}},
        // Half size: everything halves.
        {540, 960, &centred, {220, 455}, {320, 505}},
        {540, 960, &topLeft, {10, 880}, {160, 940}},
        {540, 960, &bottomStrip, {25, 15}, {515, 90}},
        // Taller than the reference: scale from the width, the canvas is 3840 units tall.
        {540, 1920, &topLeft, {10, 1840}, {160, 1900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.element->name);
        UiFixture f;
        f.ctx.platform.width = c.width;
        f.ctx.platform.height = c.height;
        UiRect& r = f.Add("e", {0, 0}, {0, 0});
        r.anchorMin = c.element->anchorMin;
        r.anchorMax = c.element->anchorMax;
        r.pivot = c.element->pivot;
        r.anchoredPosition = c.element->position;
        r.sizeDelta = c.element->sizeDelta;
        const UiPlacement p = r.Placement();
        ExpectVec(p.ToScreen(p.min), c.min, "min");
        ExpectVec(p.ToScreen(p.max), c.max, "max");
        // The renderer draws the same box.
        const auto quads = Quads(Draw(f));
        ASSERT_EQ(quads.size(), 1u);
        ExpectVec(quads[0].min, c.min, "quad min");
        ExpectVec(quads[0].max, c.max, "quad max");
    }
}

TEST(UiLayout, ChildrenFollowTheParentsRectScaleAndTurn) {
    UiFixture f;
    UiRect& parent = f.Add("parent", {0, 0}, {400, 400});
    UiRect& child = f.Add("child", {0, 0}, {0, 0}, &parent.Object());
    // The pivot goes to the same corner as the anchor: the child's own top right corner meets
    // (740, 1160), so its centre is 50 less on each axis, at (690, 1110).
    child.Anchor({1, 1}, {100, 100});  // the parent's top right corner

    ExpectVec(child.ScreenCenter(), {690, 1110}, "plain");
    parent.GetTransform().localScale = glm::vec3(2.0f);  // about the parent's pivot (540, 960)
    // The centre's offset from that pivot doubles from (150, 150) to (300, 300).
    ExpectVec(child.ScreenCenter(), {840, 1260}, "scaled");
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    // A quarter turn anticlockwise takes the offset (300, 300) to (-300, 300).
    ExpectVec(child.ScreenCenter(), {240, 1260}, "scaled and turned");
    // The child is now 200 px square on screen, so 90 px from its centre on each axis is still
    // inside. The second point is where its centre was before the turn.
    EXPECT_TRUE(child.Placement().ContainsScreenPoint({240 + 90, 1260 - 90}));
    EXPECT_FALSE(child.Placement().ContainsScreenPoint({840, 1260}));
    // Index 1 is the child, since a parent is drawn before its children.
    EXPECT_NEAR(Quads(Draw(f))[1].rotation, glm::half_pi<float>(), 1e-5f);

    // Canvas positions round-trip through the turned, scaled parent, and survive re-parenting.
    child.SetCanvasPosition({100, 200});
    ExpectVec(child.CanvasPosition(), {100, 200}, "set canvas position");
    child.SetParent(&f.canvasObject.GetTransform());
    ExpectVec(child.CanvasPosition(), {100, 200}, "after re-parenting");
    ExpectVec(child.Size(), {100, 100}, "size after re-parenting");
}

TEST(UiRender, DrawOrderFollowsCanvasSortOrderThenSiblingOrder) {
    UiFixture f;
    Scene& scene = f.ctx.GetScene();
    SceneObject& overlay = scene.Create("overlay");
    overlay.AddComponent<UiCanvas>().sortOrder = 5;
    f.canvas.sortOrder = 1;  // created first but sorted below the overlay anyway

    // The red channel carries an id through the renderer, and order() reads it back as an int. The
    // hidden elements get no id, but if drawn they would still add an entry and fail the
    // comparison.
    auto tag = [](UiRect& r, float id) { r.GetComponent<UiImage>()->color = {id, 0, 0, 1}; };
    UiRect& a = f.Add("a", {0, 0}, {10, 10});
    UiRect& a1 = f.Add("a1", {0, 0}, {10, 10}, &a.Object());
    UiRect& b = f.Add("b", {0, 0}, {10, 10});
    UiRect& hidden = f.Add("hidden", {0, 0}, {10, 10});
    f.Add("underHidden", {0, 0}, {10, 10}, &hidden.Object());
    UiRect& top = f.Add("top", {0, 0}, {10, 10}, &overlay);
    tag(a, 1), tag(a1, 2), tag(b, 3), tag(top, 9);
    hidden.Object().SetActive(false);

    auto order = [&] {
        std::vector<int> ids;
        for (const ScreenQuad& q : Quads(Draw(f))) ids.push_back(static_cast<int>(q.color.r));
        return ids;
    };
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3, 9}));
    // b now comes before a; a1 still follows a, as a subtree is drawn in one run.
    b.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(order(), (std::vector<int>{3, 1, 2, 9}));
    overlay.GetComponent<UiCanvas>()->sortOrder = 0;
    EXPECT_EQ(order(), (std::vector<int>{9, 3, 1, 2}));
    a1.GetComponent<UiImage>()->SetEnabled(false);  // its own image only
    f.canvas.SetEnabled(false);                     // a whole canvas
    EXPECT_EQ(order(), (std::vector<int>{9}));
}

TEST(UiRender, CanvasGroupsMultiplyAlphaDownTheTree) {
    UiFixture f;
    UiRect& panel = f.Add("panel", {0, 0}, {100, 100});
    UiRect& icon = f.Add("icon", {0, 0}, {50, 50}, &panel.Object());
    auto& outer = panel.Object().AddComponent<UiCanvasGroup>();
    auto& inner = icon.Object().AddComponent<UiCanvasGroup>();
    outer.alpha = 0.5f;
    inner.alpha = 0.5f;
    icon.GetComponent<UiImage>()->color.a = 0.8f;

    auto alphas = [&] {
        std::vector<float> out;
        for (const ScreenQuad& q : Quads(Draw(f))) out.push_back(q.color.a);
        return out;
    };
    auto near = [](std::vector<float> got, std::vector<float> want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6f) << i;
    };
    // The panel gives 0.5 and the icon 0.8 × 0.5 × 0.5 = 0.2.
    near(alphas(), {0.5f, 0.2f});
    inner.SetEnabled(false);
    // A disabled group drops out of the product: 0.8 × 0.5 = 0.4.
    near(alphas(), {0.5f, 0.4f});
    outer.alpha = 0.0f;  // a faded-out screen draws nothing
    near(alphas(), {});
}

TEST(UiRender, ImageQuadCarriesScaledCornersFillAndFittedSprite) {
    UiFixture f;
    f.ctx.platform.width = 540;  // half scale
    f.ctx.platform.height = 960;
    UiRect& r = f.Add("offer", {0, 0}, {400, 400});
    auto& image = *r.GetComponent<UiImage>();
    image.cornerRadius = 40;
    image.fillAmount = 0.25f;
    image.sprite = std::make_shared<Texture>(200, 100);
    image.preserveAspect = true;
    const auto quads = Quads(Draw(f));
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, image.sprite.get());
    // Lengths take the canvas scale, 40 × 0.5 = 20, while fill is a fraction and stays as set.
    EXPECT_FLOAT_EQ(quads[0].cornerRadius, 20.0f);
    EXPECT_FLOAT_EQ(quads[0].fill, 0.25f);
    ExpectVec(quads[0].max - quads[0].min, {200, 100}, "2:1 sprite in a 200 px square");
    image.fillAmount = 0.0f;
    EXPECT_TRUE(Quads(Draw(f)).empty());
}

// Loaded on first use and shared by later calls. EXPECT is used because ASSERT needs a void
// function and the lambda returns the atlas, so a failed load is reported but the atlas is still
// returned.
const FontAtlas& Font() {
    static FontAtlas font = [] {
        FontAtlas atlas;
        std::string error;
        EXPECT_TRUE(atlas.Load(std::string(WX_ASSETS_DIR) + "/fonts/ui_atlas.png",
                               std::string(WX_ASSETS_DIR) + "/fonts/ui_atlas.json", &error))
            << error;
        return atlas;
    }();
    return font;
}

TEST(UiRender, TextIsAlignedInItsRectAndShrinksToFit) {
    UiFixture f;
    f.ctx.platform.width = 540;
    f.ctx.platform.height = 960;
    UiRect& r = f.Add("price", {0, 0}, {300, 100});  // 150 × 50 px, from (195, 455)
    r.GetComponent<UiImage>()->SetEnabled(false);
    auto& text = r.Object().AddComponent<UiText>();
    text.text = "关卡 12345678";
    text.fontSize = 80;
    text.hAlign = HAlign::Left;
    text.vAlign = VAlign::Top;
    r.Object().AddComponent<UiCanvasGroup>().alpha = 0.5f;

    // The image is disabled, so the text is the first item; at() and std::get throw if the list is
    // empty or starts with another kind of item.
    auto first = [&] { return std::get<ScreenText>(Draw(f, &Font()).screen.at(0)); };
    const ScreenText wide = first();
    ExpectVec(wide.position, {195, 505}, "left top corner");
    EXPECT_NEAR(wide.color.a, 0.5f, 1e-6f);
    EXPECT_GT(wide.layout->Size().x, 150.0f);  // 40 px per em overflows 150 px

    text.shrinkToFit = true;
    const ScreenText fitted = first();
    EXPECT_LE(fitted.layout->Size().x, 150.0f + 1e-3f);
    // The lower bound catches text shrunk further than the 150 px width requires.
    EXPECT_GT(fitted.layout->Size().x, 140.0f);
}

}  // namespace
}  // namespace wx
