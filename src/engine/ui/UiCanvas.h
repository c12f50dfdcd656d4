#pragma once
// The root of one screen's tree of UI elements. Layout works in canvas units: pixels of the
// portrait reference screen (1080 × 1920), scaled to the real surface by one factor. The canvas
// itself covers the whole surface, so on a surface of another aspect the canvas is wider or taller
// than the reference in canvas units, and stretched anchors reach the real screen edges.

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace wx {

/// How the reference resolution is fitted to the surface.
enum class UiScaleMode {
    Fit,          ///< min(w / refW, h / refH): the whole reference screen stays visible
    MatchWidth,   ///< w / refW: the reference width fills the surface width
    MatchHeight,  ///< h / refH
};

class UiCanvas : public Component {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};  ///< canvas units of the design screen
    UiScaleMode scaleMode = UiScaleMode::Fit;
    int sortOrder = 0;  ///< canvases draw in ascending order (ties: creation order); higher is on top

    /// Surface pixels per canvas unit for a surface of `surface` pixels.
    float ScaleFor(glm::vec2 surface) const;
    /// Size of the canvas in canvas units on that surface.
    glm::vec2 SizeFor(glm::vec2 surface) const { return surface / ScaleFor(surface); }
    /// No other canvas above it: it draws its own tree. A nested canvas is part of the outer tree.
    bool IsRoot() const;
};

/// The platform's surface size in pixels (what input positions and layout queries refer to).
glm::vec2 UiSurfaceOf(const Component& c);

}  // namespace wx
