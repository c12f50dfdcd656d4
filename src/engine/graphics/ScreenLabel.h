#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/TextLabel.h"

namespace wx {

/// Text on the screen. Positions and sizes are in pixels of the 1080 × 1920 portrait reference
/// screen, placed relative to an anchor (0…1 of the screen) and scaled to the real surface.
class ScreenLabel : public TextLabel {
public:
    ScreenLabel() : TextLabel(true) {
        style.size = 64.0f;
        billboard = false;
    }
    glm::vec2 anchor{0.5f, 0.5f};  ///< 0…1 of the screen, from the bottom left
    glm::vec2 offset{0.0f};        ///< reference pixels from the anchor
    int order = 0;                 ///< drawn in ascending order
};

/// Scale from reference pixels to surface pixels (the reference screen fits inside the surface).
float ReferenceScale(float width, float height);

}  // namespace wx
