/*
 * Turns a surface size into one layout scale and tells outermost canvases from nested ones.
 */
#include "engine/ui/UiCanvas.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace wx {

float UiCanvas::ScaleFor(glm::vec2 surface) const {
    // Keeps both divisors at 1 or more, whatever the reference is set to.
    const glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.0f));
    float s = 1.0f;
    switch (scaleMode) {
        case UiScaleMode::Fit:
            // A 1080 × 2400 surface gives min(1, 1.25) = 1 with the default reference, so the
            // canvas is 1080 × 2400 units.
            s = std::min(surface.x / ref.x, surface.y / ref.y);
            break;
        case UiScaleMode::MatchWidth:
            s = surface.x / ref.x;
            break;
        case UiScaleMode::MatchHeight:
            s = surface.y / ref.y;
            break;
    }
    // A minimised window must not divide layout by zero.
    return std::max(s, 1e-4f);
}

bool UiCanvas::IsRoot() const {
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (t->Owner().GetComponent<UiCanvas>()) return false;
    return true;
}

glm::vec2 UiSurfaceOf(const Component& c) {
    const Platform& p = c.GetEngine().GetPlatform();
    return {static_cast<float>(p.Width()), static_cast<float>(p.Height())};
}

}  // namespace wx
