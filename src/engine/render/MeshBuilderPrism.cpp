/*
 * Extrudes a 2D outline into a solid with two caps and one flat quad per edge. The outline is
 * first put in counter-clockwise order, which the edge normals rely on, and then triangulated once
 * for both caps. Place carries every point and direction into 3D, and a last pass over all
 * triangles fits their winding to the normals.
 */
#include "engine/render/MeshBuilder.h"
#include "engine/render/PolygonTriangulator.h"

#include <algorithm>

namespace wx::MeshBuilder {

namespace {

// Maps outline (x, y) and the extrusion coordinate d into 3D; some axes mirror the outline, so
// triangle facing is settled from the normals at the end.
glm::vec3 Place(Axis axis, float x, float y, float d) {
    // Only X mirrors, since it swaps x with d; Z changes nothing and Y is a quarter turn.
    switch (axis) {
        case Axis::Z:
            return {x, y, d};
        case Axis::X:
            return {d, y, x};
        case Axis::Y:
            return {x, d, -y};
    }
    return {x, y, d};
}

}  // namespace

Mesh Prism(std::span<const glm::vec2> outlineIn, float depth, Axis axis) {
    std::vector<glm::vec2> outline(outlineIn.begin(), outlineIn.end());
    // Must come before the triangulation, whose indices refer to this order.
    if (SignedArea2(outline) < 0.0f) std::reverse(outline.begin(), outline.end());
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    const std::vector<uint32_t> tris = TriangulatePolygon(outline);
    const float h = depth * 0.5f;
    // Place adds no offset, so it maps directions as well as points.
    const glm::vec3 axisDir = Place(axis, 0, 0, 1);

    Bounds b2;
    for (const glm::vec2& p : outline) b2.Encapsulate(glm::vec3(p, 0.0f));
    // The floor avoids a divide by zero when the outline has no width or height.
    const glm::vec2 size2 = glm::max(glm::vec2(b2.Size()), glm::vec2(1e-6f));
    auto capUv = [&](const glm::vec2& p) { return (p - glm::vec2(b2.min)) / size2; };

    // Both caps use the same triangles, so one of them faces inward until the final pass.
    for (float side : {-1.0f, 1.0f}) {
        const auto base = static_cast<uint32_t>(vertices.size());
        for (const glm::vec2& p : outline) {
            Vertex v;
            v.position = Place(axis, p.x, p.y, side * h);
            v.normal = axisDir * side;
            v.uv = capUv(p);
            vertices.push_back(v);
        }
        for (uint32_t i : tris) indices.push_back(base + i);
    }

    // Sides: flat-shaded quads, so a star keeps crisp edges.
    float perimeter = 0.0f;
    // The modulo brings in the closing edge from the last point to the first.
    for (size_t i = 0, n = outline.size(); i < n; ++i)
        perimeter += glm::length(outline[(i + 1) % n] - outline[i]);
    float run = 0.0f;
    for (size_t i = 0, n = outline.size(); i < n; ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % n];
        const glm::vec2 e = b - a;
        // A repeated point, such as a first point given again at the end, has no direction to
        // normalise.
        if (glm::length(e) < 1e-7f) continue;
        const glm::vec2 n2 = glm::normalize(glm::vec2(e.y, -e.x));  // outward for a counter-clockwise outline
        const glm::vec3 normal = glm::normalize(Place(axis, n2.x, n2.y, 0.0f));
        // Texture u follows the distance walked: on a unit square the second edge runs from 0.25
        // to 0.5.
        const float u0 = run / perimeter, u1 = (run + glm::length(e)) / perimeter;
        run += glm::length(e);
        const auto base = static_cast<uint32_t>(vertices.size());
        const glm::vec3 corners[4] = {Place(axis, a.x, a.y, -h), Place(axis, b.x, b.y, -h),
                                      Place(axis, b.x, b.y, h), Place(axis, a.x, a.y, h)};
        const glm::vec2 uvs[4] = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
        for (int k = 0; k < 4; ++k) {
            Vertex v;
            v.position = corners[k];
            v.normal = normal;
            v.uv = uvs[k];
            vertices.push_back(v);
        }
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    OrientTrianglesToNormals(vertices, indices);
    Mesh mesh;
    mesh.Set(std::move(vertices), std::move(indices));
    return mesh;
}

}  // namespace wx::MeshBuilder
