#pragma once
// Textures drawn in code: glitter patterns, backgrounds, UI sprites.

#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

namespace wx::ProceduralTextures {

/// Checkerboard of `cells` × `cells` squares.
std::shared_ptr<Texture> Checker(int size, int cells, glm::vec4 a, glm::vec4 b);
/// Smooth value noise (tileable) blended between `a` and `b`; `scale` is the number of noise cells.
std::shared_ptr<Texture> Noise(int size, int scale, glm::vec4 a, glm::vec4 b, uint32_t seed = 1);
/// Vertical gradient, `bottom` at row 0 to `top` at the last row (a background picture).
std::shared_ptr<Texture> VerticalGradient(int width, int height, glm::vec4 bottom, glm::vec4 top);
/// Sparkle dots on transparent black: alpha carries the sparkle, rgb its tint (for "_GlitterTexture").
std::shared_ptr<Texture> Glitter(int size, int count, glm::vec4 tint = {1, 1, 1, 1}, uint32_t seed = 7);
/// White rounded rectangle with alpha edge, 9-slice friendly (`radius` in pixels).
std::shared_ptr<Texture> RoundedRect(int width, int height, float radius);
/// White disc with a soft edge.
std::shared_ptr<Texture> Circle(int size);

}  // namespace wx::ProceduralTextures
