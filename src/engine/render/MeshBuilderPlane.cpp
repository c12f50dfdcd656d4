/*
 * Builds a flat grid in the XZ plane, with uv running from 0 to 1 along +X and +Z. Rows of
 * vertices are laid out along X first, and the index loop relies on that order.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>

namespace wx::MeshBuilder {

Mesh Plane(float width, float depth, int subdivisions) {
    // Zero or negative subdivisions become a single cell, which also avoids dividing by zero
    // below.
    const int n = std::max(1, subdivisions);
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(n);
            const float v = static_cast<float>(j) / static_cast<float>(n);
            Vertex vx;
            vx.position = {(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth};
            vx.normal = {0, 1, 0};
            vx.uv = {u, v};
            vertices.push_back(vx);
        }
    }
    // A row has one more vertex than cells: with n = 2 the stride is 3, so cell i = 0, j = 1 uses
    // a = 3, b = 4, c = 6, d = 7.
    const auto stride = static_cast<uint32_t>(n + 1);
    for (uint32_t j = 0; j < static_cast<uint32_t>(n); ++j) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(n); ++i) {
            const uint32_t a = j * stride + i, b = a + 1, c = a + stride, d = c + 1;
            // cross(+Z, +X) = +Y: a → c → d faces up.
            indices.insert(indices.end(), {a, c, d, a, d, b});
        }
    }
    Mesh mesh;
    mesh.Set(std::move(vertices), std::move(indices));
    return mesh;
}

}  // namespace wx::MeshBuilder
