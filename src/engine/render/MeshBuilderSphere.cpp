/*
 * Builds a latitude-longitude sphere: rows of vertices from the bottom pole up, then triangles
 * joining neighbouring rows. OrientTrianglesToNormals needs the finished normals, so it runs last,
 * before both arrays move into the mesh.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace wx::MeshBuilder {

Mesh Sphere(float radius, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float phi = glm::pi<float>() * v;
        // The last column repeats the first one's position with u = 1 instead of 0, so the texture
        // does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float theta = glm::two_pi<float>() * u;
            const glm::vec3 n{std::sin(phi) * std::cos(theta), -std::cos(phi),
                              std::sin(phi) * std::sin(theta)};
            Vertex vx;
            vx.position = n * radius;
            vx.normal = n;
            vx.uv = {u, v};
            vertices.push_back(vx);
        }
    }
    const auto stride = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            const uint32_t a = r * stride + s, b = a + 1, c = a + stride, d = c + 1;
            // In row 0 a and b both lie on the pole, and in the last row c and d do, so those
            // triangles would have no area. With 3 segments and 2 rings, 12 vertices give 6
            // triangles.
            if (r != 0) indices.insert(indices.end(), {a, b, d});
            if (r + 1 != static_cast<uint32_t>(rings)) indices.insert(indices.end(), {a, d, c});
        }
    }
    OrientTrianglesToNormals(vertices, indices);
    Mesh mesh;
    mesh.Set(std::move(vertices), std::move(indices));
    return mesh;
}

}  // namespace wx::MeshBuilder
