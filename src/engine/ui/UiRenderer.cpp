/*
 * Turns the canvases of a scene into screen quads and texts. Each root canvas is walked in draw
 * order, and a visited node that isn't fully transparent adds its images before its texts, so the
 * order of appending is the order on screen. Sizes and positions are converted from canvas units
 * to surface pixels on the way, and the node's alpha is multiplied into the colours.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderList.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>

namespace wx {

namespace {

void AppendImage(const UiImage& image, const UiNode& node, RenderList& out) {
    glm::vec4 color = image.color;
    node.object->ForEachComponent<const UiButton>([&](const UiButton& b) {
        if (b.IsEnabled()) color *= b.CurrentTint();
    });
    color.a *= node.alpha;
    if (color.a <= 0.0f || image.fillAmount <= 0.0f) return;
    const UiPlacement& p = node.placement;
    const glm::vec2 scale = p.ScreenScale();
    // A sizeDelta below zero can make the rectangle's size negative, so the pixel size is taken
    // without its sign.
    glm::vec2 size = glm::abs(p.Size() * scale);
    if (image.preserveAspect && image.sprite && image.sprite->Width() > 0 && image.sprite->Height() > 0) {
        const float aspect =
            static_cast<float>(image.sprite->Width()) / static_cast<float>(image.sprite->Height());
        // A 2:1 sprite in a 300 × 100 rectangle: 300 > 200, so it shrinks to 200 × 100.
        size = size.x > size.y * aspect ? glm::vec2(size.y * aspect, size.y)
                                        : glm::vec2(size.x, size.x / aspect);
    }
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    // The corners are set upright around the mapped centre; the turn travels separately in
    // q.rotation.
    const glm::vec2 centre = p.ScreenCenter();
    ScreenQuad q;
    q.min = centre - size * 0.5f;
    q.max = centre + size * 0.5f;
    q.color = color;
    q.texture = image.sprite.get();
    // One radius has to serve both axes, so the smaller scale is used: with scales 2 and 3, a
    // radius of 10 becomes 20 pixels.
    q.cornerRadius = image.cornerRadius * std::min(std::abs(scale.x), std::abs(scale.y));
    q.fill = std::min(image.fillAmount, 1.0f);
    q.rotation = p.ScreenAngle();
    out.screen.emplace_back(q);
}

glm::vec2 AlignPoint(const UiText& text, const UiPlacement& p) {
    // Chosen in the element's own frame, so the point follows its turn and scale once mapped to
    // the screen.
    glm::vec2 a = (p.min + p.max) * 0.5f;
    if (text.hAlign == HAlign::Left) a.x = p.min.x;
    if (text.hAlign == HAlign::Right) a.x = p.max.x;
    if (text.vAlign == VAlign::Top) a.y = p.max.y;
    if (text.vAlign == VAlign::Bottom) a.y = p.min.y;
    return a;
}

void AppendText(const UiText& text, const UiNode& node, const FontAtlas& font, RenderList& out) {
    glm::vec4 color = text.color;
    color.a *= node.alpha;
    if (color.a <= 0.0f || text.text.empty()) return;
    const UiPlacement& p = node.placement;
    const glm::vec2 scale = glm::abs(p.ScreenScale());
    if (scale.y <= 0.0f) return;
    ScreenText t;
    t.font = &font;
    t.layout = &text.Layout(font, scale.y, std::abs(p.Size().x) * scale.x);
    t.position = p.ToScreen(AlignPoint(text, p));
    t.color = color;
    t.outlineColor = text.outlineColor;
    // The outline has its own colour, so the group fade has to reach it separately.
    t.outlineColor.a *= node.alpha;
    t.outlineWidth = text.outlineWidth;
    out.screen.emplace_back(t);
}

}  // namespace

void AppendUiToRenderList(const Scene& scene, int width, int height, const FontAtlas* font, RenderList& out,
                          std::vector<const UiCanvas*>& canvases) {
    const glm::vec2 surface(static_cast<float>(width), static_cast<float>(height));
    UiRootCanvases(scene, canvases);
    for (const UiCanvas* canvas : canvases) {
        UiVisit(*canvas, surface, [&](const UiNode& node) {
            if (node.alpha <= 0.0f) return;
            node.object->ForEachComponent<const UiImage>([&](const UiImage& image) {
                if (image.IsEnabled()) AppendImage(image, node, out);
            });
            if (!font) return;
            node.object->ForEachComponent<const UiText>([&](const UiText& text) {
                if (text.IsEnabled()) AppendText(text, node, *font, out);
            });
        });
    }
}

void AppendUiToRenderList(const Scene& scene, int width, int height, const FontAtlas* font, RenderList& out) {
    // The list lives for this call alone, so unlike the form above it isn't reused between frames.
    std::vector<const UiCanvas*> canvases;
    AppendUiToRenderList(scene, width, height, font, out, canvases);
}

}  // namespace wx
