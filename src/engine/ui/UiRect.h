#pragma once
// A UI element's rectangle, laid out inside its parent's rectangle (or the canvas) by anchors, a
// pivot, an anchored position and a size delta, all in canvas units with y up. The object's
// Transform supplies the parent, the sibling order (draw order), the local scale and the rotation
// about Z, both applied about the pivot and inherited by the children. Transform.localPosition is
// not used: an element is placed by its UiRect alone.
//
// Objects in a canvas tree without a UiRect fill their parent's rectangle.

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace wx {

class SceneObject;
class UiCanvas;

/// Where an element lies on a given surface.
struct UiPlacement {
    glm::vec2 min{0.0f}, max{0.0f};  ///< the rectangle in the element's own frame, canvas units
    glm::mat3 toCanvas{1.0f};  ///< 2D affine: own frame → canvas units (rotation, scale about the pivot)
    float canvasScale = 1.0f;  ///< surface pixels per canvas unit
    glm::vec2 surface{0.0f};   ///< surface pixels
    const UiCanvas* canvas = nullptr;  ///< nullptr under no canvas; as of this placement, not kept

    glm::vec2 Size() const { return max - min; }
    glm::vec2 ToCanvas(glm::vec2 framePoint) const;
    /// Surface pixels, origin at the bottom left.
    glm::vec2 ToScreen(glm::vec2 framePoint) const { return ToCanvas(framePoint) * canvasScale; }
    glm::vec2 ScreenCenter() const { return ToScreen((min + max) * 0.5f); }
    /// Whether a surface pixel lies on the (possibly rotated or scaled) rectangle, edges included.
    bool ContainsScreenPoint(glm::vec2 pixel) const;
    /// Angle of the element's x axis on screen, radians counter-clockwise.
    float ScreenAngle() const;
    /// Scale of the element's frame on screen per axis (pixels per frame unit).
    glm::vec2 ScreenScale() const;
};

class UiRect : public Component {
public:
    glm::vec2 anchorMin{0.5f};  ///< 0…1 of the parent rectangle, bottom left of the anchor box
    glm::vec2 anchorMax{0.5f};  ///< top right of the anchor box; equal to anchorMin for a fixed size
    glm::vec2 pivot{0.5f};  ///< 0…1 of the own rectangle: the point that is placed, scaled and turned about
    glm::vec2 anchoredPosition{0.0f};  ///< canvas units from the anchor box's pivot point to the own pivot
    glm::vec2 sizeDelta{
        100.0f};  ///< canvas units added to the anchor box's size (the size when anchors meet)

    /// Anchors at one point of the parent (0…1), pivot there too, a fixed size.
    void Anchor(glm::vec2 point, glm::vec2 size, glm::vec2 position = glm::vec2(0.0f));
    /// Stretches over the whole parent rectangle, inset by `inset` canvas units on every side.
    void Stretch(float inset = 0.0f);

    /// Placement on the platform's surface (recomputed on each call by walking up the parents).
    UiPlacement Placement() const;
    /// Size of the rectangle in canvas units (before scale).
    glm::vec2 Size() const { return Placement().Size(); }
    /// Centre of the rectangle in surface pixels.
    glm::vec2 ScreenCenter() const { return Placement().ScreenCenter(); }
    /// The pivot's position in canvas units of the whole canvas (a UI element's world position).
    glm::vec2 CanvasPosition() const;
    /// Moves the element (through anchoredPosition) so its pivot lands at a canvas position.
    void SetCanvasPosition(glm::vec2 canvasPoint);
    /// Re-parents; with keepPlacement the pivot stays where it is on the canvas.
    void SetParent(Transform* parent, bool keepPlacement = true);
};

/// Placement of any object of a canvas tree on a surface of `surface` pixels.
UiPlacement UiPlace(const SceneObject& object, glm::vec2 surface);
/// Placement of the root of a canvas (or of a virtual full-surface canvas when `canvas` is null).
UiPlacement UiPlaceRoot(const UiCanvas* canvas, glm::vec2 surface);
/// Placement of `child` inside its parent's placement.
UiPlacement UiPlaceChild(const SceneObject& child, const UiPlacement& parent);

}  // namespace wx
