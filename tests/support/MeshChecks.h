#pragma once
// Geometry checks for procedural and sliced meshes: closedness (after welding vertices that share
// a position, every edge is used by exactly two triangles, once in each direction) and volume;
// and where a drawn object tree stands in the world.

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace wx::test {

/// Calls `f` with the world position of every vertex drawn at `root` and below it.
template <class F>
void ForEachDrawnVertex(const Transform& root, F&& f) {
    for (const MeshRenderer* r : root.Owner().GetComponents<MeshRenderer>()) {
        if (!r->mesh) continue;
        const glm::mat4& toWorld = r->GetTransform().LocalToWorld();
        for (const Vertex& v : r->mesh->Vertices()) f(glm::vec3(toWorld * glm::vec4(v.position, 1.0f)));
    }
    for (const Transform* child : root.Children()) ForEachDrawnVertex(*child, f);
}

/// The world box round every mesh drawn at `root` and below it, leaving out parts named `skip`.
inline Bounds DrawnBounds(const Transform& root, const std::string& skip = "") {
    Bounds box;
    if (skip.empty() || root.Owner().name != skip) {
        for (const MeshRenderer* r : root.Owner().GetComponents<MeshRenderer>()) {
            const Bounds b = r->WorldBounds();
            if (b.empty) continue;
            box.Encapsulate(b.min);
            box.Encapsulate(b.max);
        }
        for (const Transform* child : root.Children()) {
            const Bounds b = DrawnBounds(*child, skip);
            if (b.empty) continue;
            box.Encapsulate(b.min);
            box.Encapsulate(b.max);
        }
    }
    return box;
}

/// Positions rounded to a grid so split vertices (same point, other normal or uv) weld together.
inline std::vector<uint32_t> WeldedIndices(const Mesh& mesh, float grid = 1e-4f) {
    std::map<std::tuple<long, long, long>, uint32_t> ids;
    std::vector<uint32_t> out;
    out.reserve(mesh.Indices().size());
    for (uint32_t i : mesh.Indices()) {
        const glm::vec3& p = mesh.Vertices()[i].position;
        const auto key =
            std::make_tuple(std::lround(p.x / grid), std::lround(p.y / grid), std::lround(p.z / grid));
        out.push_back(ids.try_emplace(key, static_cast<uint32_t>(ids.size())).first->second);
    }
    return out;
}

/// Number of directed edges that do not have exactly one partner running the other way; 0 for a
/// closed, consistently wound surface.
inline int OpenEdgeCount(const Mesh& mesh) {
    const std::vector<uint32_t> w = WeldedIndices(mesh);
    std::map<std::pair<uint32_t, uint32_t>, int> directed;
    for (size_t t = 0; t + 2 < w.size(); t += 3)
        for (int e = 0; e < 3; ++e) ++directed[{w[t + e], w[t + (e + 1) % 3]}];
    int bad = 0;
    for (const auto& [edge, count] : directed) {
        const auto back = directed.find({edge.second, edge.first});
        if (count != 1 || back == directed.end() || back->second != 1) ++bad;
    }
    return bad;
}

/// Enclosed volume by the divergence theorem; positive when the triangles face outward.
inline double Volume(const Mesh& mesh) {
    double v = 0;
    const auto& idx = mesh.Indices();
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const glm::dvec3 a(mesh.Vertices()[idx[t]].position), b(mesh.Vertices()[idx[t + 1]].position),
            c(mesh.Vertices()[idx[t + 2]].position);
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return v;
}

}  // namespace wx::test
