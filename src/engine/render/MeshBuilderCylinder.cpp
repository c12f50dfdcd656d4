/*
 * Builds cylinders around the Y axis from rings of side vertices and flat cap fans, then turns
 * them onto the requested axis. AddSide and AddCap append to shared vertex and index lists and pay
 * no heed to winding, so Finish must run once after the last of them and before the lists move
 * into the mesh. Normals therefore have to be right when the vertices are made, as they decide the
 * facing.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace wx::MeshBuilder {

namespace {

struct Ring {
    float y;
    float radius;
    float normalY;  // slope of the side normal (0 on the straight part)
};

// Makes a fan around a centre vertex. The cap has its own rim vertices because its normals point
// along the axis, while those of the side point outward. `side` is −1 or 1 and sets only the
// normal; the index order is the same for both caps.
void AddCap(std::vector<Vertex>& vertices, std::vector<uint32_t>& indices, float y, float radius,
            int segments, float side) {
    const auto center = static_cast<uint32_t>(vertices.size());
    Vertex c;
    c.position = {0, y, 0};
    c.normal = {0, side, 0};
    c.uv = {0.5f, 0.5f};
    vertices.push_back(c);
    // One vertex more than there are segments, so the last triangle can use s + 1 without
    // wrapping.
    for (int s = 0; s <= segments; ++s) {
        const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        Vertex v;
        v.position = {radius * std::cos(a), y, radius * std::sin(a)};
        v.normal = {0, side, 0};
        v.uv = {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)};
        vertices.push_back(v);
    }
    for (int s = 0; s < segments; ++s) {
        indices.insert(indices.end(), {center, center + 1 + s, center + 2 + s});
    }
}

void AddSide(std::vector<Vertex>& vertices, std::vector<uint32_t>& indices, const std::vector<Ring>& rings,
             int segments, float length) {
    const auto base = static_cast<uint32_t>(vertices.size());
    for (const Ring& ring : rings) {
        // The first and last vertex of a ring share a position but have u = 0 and u = 1; a single
        // shared vertex would squeeze the whole texture backwards into the last segment.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float a = glm::two_pi<float>() * u;
            Vertex v;
            v.position = {ring.radius * std::cos(a), ring.y, ring.radius * std::sin(a)};
            v.normal = glm::normalize(glm::vec3(std::cos(a), ring.normalY, std::sin(a)));
            // `length` is the full cylinder length even when the rings cover one band, so v runs
            // on from band to band.
            v.uv = {u, ring.y / length + 0.5f};
            vertices.push_back(v);
        }
    }
    const auto stride = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r + 1 < rings.size(); ++r) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // With 3 segments the stride is 4, so the first quad joins vertices 0 and 1 to 4 and 5
            // on the next ring.
            const uint32_t a = base + r * stride + s, b = a + 1, c = a + stride, d = c + 1;
            indices.insert(indices.end(), {a, b, d, a, d, c});
        }
    }
}

std::vector<Ring> SideRings(const CylinderDesc& desc, float y0, float y1, bool bevelStart, bool bevelEnd) {
    // The limit leaves a cap of at least a tenth of the radius and keeps the two bevels from
    // meeting: radius 0.5 and length 1 allow 0.45. Radius and length must not be negative, as
    // clamp needs an upper limit of at least 0.
    const float bevel = std::clamp(desc.bevel, 0.0f, std::min(desc.radius, desc.length * 0.5f) * 0.9f);
    std::vector<Ring> rings;
    if (bevelStart && bevel > 0) {
        rings.push_back({y0, desc.radius - bevel, -1.0f});
        // A point near the middle of a quarter circle: a bevel of 0.1 on radius 0.5 gives radii
        // 0.4, 0.47 and 0.5 at heights 0, 0.03 and 0.1.
        rings.push_back({y0 + bevel * 0.3f, desc.radius - bevel * 0.3f, -0.6f});
        y0 += bevel;
    }
    const int steps = std::max(1, desc.lengthSegments);
    for (int i = 0; i <= steps; ++i) {
        rings.push_back(
            {y0 + (y1 - y0) * static_cast<float>(i) / static_cast<float>(steps), desc.radius, 0.0f});
    }
    if (bevelEnd && bevel > 0) {
        rings.back().y = y1 - bevel;
        rings.push_back({y1 - bevel * 0.3f, desc.radius - bevel * 0.3f, 0.6f});
        rings.push_back({y1, desc.radius - bevel, 1.0f});
    }
    return rings;
}

void Finish(std::vector<Vertex>& vertices, std::vector<uint32_t>& indices, Axis axis) {
    // Facing is settled before the turn, and a pure rotation keeps it.
    OrientTrianglesToNormals(vertices, indices);
    const glm::mat4 m = AxisFromY(axis);
    for (Vertex& v : vertices) {
        v.position = glm::vec3(m * glm::vec4(v.position, 1.0f));
        v.normal = glm::vec3(m * glm::vec4(v.normal, 0.0f));
    }
}

}  // namespace

Mesh Cylinder(const CylinderDesc& desc) {
    const int segments = std::max(3, desc.segments);
    const float h = desc.length * 0.5f;
    // Must match the clamp in SideRings, or the cap's rim would leave a gap to the end ring.
    const float capRadius = desc.radius - std::clamp(desc.bevel, 0.0f, std::min(desc.radius, h) * 0.9f);
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    // Without caps the bevel is dropped too, and the open ends keep the full radius.
    AddSide(vertices, indices, SideRings(desc, -h, h, desc.caps, desc.caps), segments, desc.length);
    if (desc.caps) {
        AddCap(vertices, indices, -h, capRadius, segments, -1.0f);
        AddCap(vertices, indices, h, capRadius, segments, 1.0f);
    }
    Finish(vertices, indices, desc.axis);
    Mesh mesh;
    mesh.Set(std::move(vertices), std::move(indices));
    return mesh;
}

Mesh LayeredCylinder(float radius, float length, int segments, int layers, Axis axis) {
    layers = std::max(1, layers);
    segments = std::max(3, segments);
    CylinderDesc desc;
    desc.radius = radius;
    desc.length = length;
    desc.segments = segments;
    const float h = length * 0.5f;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    for (int l = 0; l < layers; ++l) {
        const auto first = static_cast<uint32_t>(indices.size());
        const float y0 = -h + length * static_cast<float>(l) / static_cast<float>(layers);
        const float y1 = -h + length * static_cast<float>(l + 1) / static_cast<float>(layers);
        AddSide(vertices, indices, SideRings(desc, y0, y1, false, false), segments, length);
        if (l == 0) AddCap(vertices, indices, -h, radius, segments, -1.0f);
        if (l == layers - 1) AddCap(vertices, indices, h, radius, segments, 1.0f);
        // Finish swaps indices only within a triangle, so these ranges stay valid. With 24
        // segments and 3 layers the counts are 216, 144 and 216, the end bands holding 72 cap
        // indices each.
        subMeshes.push_back({first, static_cast<uint32_t>(indices.size()) - first});
    }
    Finish(vertices, indices, axis);
    Mesh mesh;
    mesh.Set(std::move(vertices), std::move(indices), std::move(subMeshes));
    return mesh;
}

}  // namespace wx::MeshBuilder
