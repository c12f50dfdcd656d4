#pragma once

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

#include <memory>

#include <glm/glm.hpp>

namespace wx {

/// A picture (or a flat colour) filling its element's rectangle.
class UiImage : public Component {
public:
    std::shared_ptr<Texture> sprite;  ///< shared with whoever made it; nullptr draws a flat colour
    glm::vec4 color{1.0f};            ///< multiplies the sprite; alpha also by the canvas groups above
    float cornerRadius = 0.0f;        ///< canvas units; rounds the rectangle in the shader
    float fillAmount = 1.0f;          ///< 0…1: drawn from the left edge up to this share of the width
    bool preserveAspect = false;      ///< fit the sprite's aspect inside the rectangle, centred
    bool raycastTarget = true;        ///< found by raycasts (and so can take presses)

    /// The colour's alpha (for fade tweens).
    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
};

}  // namespace wx
