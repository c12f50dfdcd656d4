#pragma once
// Which drawn items the camera cannot see. A rasteriser still transforms and clips every triangle
// of an item off the screen; a software one does it on the game's own thread.

#include "engine/render/Bounds.h"

#include <glm/glm.hpp>

namespace wx {

/// True when the box `local`, placed by `modelViewProj` (local → clip space), lies wholly beyond
/// one plane of the view volume, so it draws no pixel. An empty box is never outside.
bool OutsideFrustum(const Bounds& local, const glm::mat4& modelViewProj);

/// True when `model` takes every point to the same one (scaled to nothing, as a part waiting to
/// pop in is): its triangles cover no pixel in any view, yet each would still be transformed.
bool Collapsed(const glm::mat4& model);

}  // namespace wx
