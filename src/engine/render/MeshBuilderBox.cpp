#include "engine/render/MeshBuilder.h"

namespace wx::MeshBuilder {

Mesh Box(const glm::vec3& size) {
    const glm::vec3 h = size * 0.5f;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    // Each face: normal n and two in-plane axes u, v with cross(u, v) = n.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const auto& f : faces) {
        const glm::vec3 n = f[0], u = f[1], v = f[2];
        const auto base = static_cast<uint32_t>(vertices.size());
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& c : corners) {
            Vertex vx;
            vx.position = (n + u * c.x + v * c.y) * h;
            vx.normal = n;
            vx.uv = c * 0.5f + 0.5f;
            vertices.push_back(vx);
        }
        // cross(u, v) = n, so (0, 1, 2) is counter-clockwise around n: outward by our convention.
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    }
    Mesh mesh;
    mesh.Set(std::move(vertices), std::move(indices));
    return mesh;
}

}  // namespace wx::MeshBuilder
