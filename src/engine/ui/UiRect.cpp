/*
 * Computes where an element lies from its chain of parents and converts between canvas and screen
 * points. Placement climbs to the nearest canvas, or to the top of the tree, and then works back
 * down, each level taking its parent's rectangle and map as input. Nothing is cached here, so a
 * query after a change sees the new layout. Moving an element works the same path backwards and
 * alters just its anchored position.
 */
#include "engine/ui/UiRect.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiCanvas.h"

#include <cmath>

namespace wx {

namespace {

glm::mat3 Translation(glm::vec2 p) {
    return glm::mat3(1, 0, 0, 0, 1, 0, p.x, p.y, 1);
}

// The transform's turn about Z, read from where it sends the x axis (UI elements only turn in plane).
float AngleAboutZ(const Transform& t) {
    const glm::vec3 x = t.localRotation * glm::vec3(1, 0, 0);
    return std::atan2(x.y, x.x);
}

}  // namespace

glm::vec2 UiPlacement::ToCanvas(glm::vec2 p) const {
    return glm::vec2(toCanvas * glm::vec3(p, 1.0f));
}

bool UiPlacement::ContainsScreenPoint(glm::vec2 pixel) const {
    const glm::mat3 toScreen = glm::mat3(canvasScale, 0, 0, 0, canvasScale, 0, 0, 0, 1) * toCanvas;
    if (std::abs(glm::determinant(toScreen)) < 1e-12f) return false;  // scaled to nothing
    const glm::vec2 p = glm::vec2(glm::inverse(toScreen) * glm::vec3(pixel, 1.0f));
    // Slack in the element's own units, so rounding in the inverse doesn't lose points on an edge.
    constexpr float kEps = 1e-3f;
    return p.x >= min.x - kEps && p.x <= max.x + kEps && p.y >= min.y - kEps && p.y <= max.y + kEps;
}

float UiPlacement::ScreenAngle() const {
    return std::atan2(toCanvas[0][1], toCanvas[0][0]);
}

glm::vec2 UiPlacement::ScreenScale() const {
    return glm::vec2(glm::length(glm::vec2(toCanvas[0])), glm::length(glm::vec2(toCanvas[1]))) * canvasScale;
}

UiPlacement UiPlaceRoot(const UiCanvas* canvas, glm::vec2 surface) {
    UiPlacement p;
    p.surface = surface;
    p.canvas = canvas;
    const UiCanvas fallback;
    const UiCanvas& c = canvas ? *canvas : fallback;
    p.canvasScale = c.ScaleFor(surface);
    p.max = c.SizeFor(surface);
    return p;
}

UiPlacement UiPlaceChild(const SceneObject& child, const UiPlacement& parent) {
    // A nested canvas starts over from the full surface and ignores its parent's rectangle, turn
    // and scale.
    if (const auto* canvas = child.GetComponent<UiCanvas>()) return UiPlaceRoot(canvas, parent.surface);
    const auto* rect = child.GetComponent<UiRect>();
    if (!rect) return parent;
    const glm::vec2 size = parent.Size();
    const glm::vec2 a0 = parent.min + rect->anchorMin * size;
    const glm::vec2 a1 = parent.min + rect->anchorMax * size;
    // In a 1080 × 1920 parent starting at 0, with anchors and pivot at 0.5, position (0, 100) and
    // size delta (200, 80), the pivot lands at (540, 1060) and the rectangle runs from (440, 1020)
    // to (640, 1100).
    const glm::vec2 pivotPoint = a0 + (a1 - a0) * rect->pivot + rect->anchoredPosition;
    const glm::vec2 own = (a1 - a0) + rect->sizeDelta;

    UiPlacement p = parent;
    p.min = pivotPoint - own * rect->pivot;
    p.max = p.min + own;
    const Transform& t = child.GetTransform();
    const float angle = AngleAboutZ(t);
    const float c = std::cos(angle), s = std::sin(angle);
    const glm::mat3 rotate(c, s, 0, -s, c, 0, 0, 0, 1);
    const glm::mat3 scale(t.localScale.x, 0, 0, 0, t.localScale.y, 0, 0, 0, 1);
    // Read from the right: the pivot moves to the origin, scale and then turn apply, the pivot
    // moves back, and the parent's map comes last. Scaling or turning without the two moves would
    // shift the pivot.
    p.toCanvas = parent.toCanvas * Translation(pivotPoint) * rotate * scale * Translation(-pivotPoint);
    return p;
}

UiPlacement UiPlace(const SceneObject& object, glm::vec2 surface) {
    if (const auto* canvas = object.GetComponent<UiCanvas>()) return UiPlaceRoot(canvas, surface);
    const Transform* parent = object.GetTransform().Parent();
    const UiPlacement above = parent ? UiPlace(parent->Owner(), surface) : UiPlaceRoot(nullptr, surface);
    return UiPlaceChild(object, above);
}

void UiRect::Anchor(glm::vec2 point, glm::vec2 size, glm::vec2 position) {
    anchorMin = anchorMax = pivot = point;
    sizeDelta = size;
    anchoredPosition = position;
}

void UiRect::Stretch(float inset) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    pivot = glm::vec2(0.5f);
    anchoredPosition = glm::vec2(0.0f);
    // An inset of 20 in a 1080 wide parent leaves 1040, from 20 to 1060.
    sizeDelta = glm::vec2(-2.0f * inset);
}

UiPlacement UiRect::Placement() const {
    return UiPlace(Object(), UiSurfaceOf(*this));
}

glm::vec2 UiRect::CanvasPosition() const {
    const UiPlacement p = Placement();
    return p.ToCanvas(p.min + p.Size() * pivot);
}

void UiRect::SetCanvasPosition(glm::vec2 canvasPoint) {
    const glm::vec2 surface = UiSurfaceOf(*this);
    const Transform* parent = GetTransform().Parent();
    const UiPlacement above = parent ? UiPlace(parent->Owner(), surface) : UiPlaceRoot(nullptr, surface);
    if (std::abs(glm::determinant(above.toCanvas)) < 1e-12f) return;
    // The pivot is a fixed point of the element's own turn and scale, so only the parent's map counts.
    const glm::vec2 target = glm::vec2(glm::inverse(above.toCanvas) * glm::vec3(canvasPoint, 1.0f));
    const UiPlacement mine = UiPlaceChild(Object(), above);
    // Both points are in the parent's frame, where anchoredPosition moves the pivot one for one.
    anchoredPosition += target - (mine.min + mine.Size() * pivot);
}

void UiRect::SetParent(Transform* parent, bool keepPlacement) {
    // Read before the parent changes, as the result depends on the parent chain.
    const glm::vec2 at = CanvasPosition();
    GetTransform().SetParent(parent, keepPlacement);
    if (keepPlacement) SetCanvasPosition(at);
}

}  // namespace wx
