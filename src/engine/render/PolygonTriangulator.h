#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace wx {

/// Twice the signed area of a closed outline (positive when counter-clockwise, x right, y up).
float SignedArea2(std::span<const glm::vec2> outline);

/// Ear-clipping triangulation of a simple polygon (convex or concave, either winding, no holes).
/// Returns indices into `outline`, three per triangle, every triangle counter-clockwise.
/// Degenerate (collinear) points are tolerated; returns an empty list for fewer than 3 points.
std::vector<uint32_t> TriangulatePolygon(std::span<const glm::vec2> outline);

}  // namespace wx
