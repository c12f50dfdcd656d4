/*
 * Holds the vertices, indices and submesh ranges of a mesh together with the id and version that
 * identify its contents. Construction draws an id from a shared counter, or takes it over from a
 * moved-from mesh. Set, AppendSubMesh, MergeSubMeshes, SetColor and Clear all finish in
 * MarkChanged, which keeps bounds and version in step with the data.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace wx {

namespace {
// Atomic, so meshes created on different threads still get distinct ids.
std::atomic<uint64_t> nextMeshId{1};
}

Mesh::Mesh() : _id(nextMeshId.fetch_add(1)) {}

Mesh::Mesh(const Mesh& other)
    : _id(nextMeshId.fetch_add(1)),
      _vertices(other._vertices),
      _indices(other._indices),
      _subMeshes(other._subMeshes),
      _bounds(other._bounds) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    _vertices = other._vertices;
    _indices = other._indices;
    _subMeshes = other._subMeshes;
    _bounds = other._bounds;
    // The target keeps its own id, so the higher version is what shows that its contents were
    // replaced.
    ++_version;
    return *this;
}

// The moved-from mesh takes a fresh id: whatever is put into it later is a different mesh.
Mesh::Mesh(Mesh&& other) noexcept
    : _id(other._id),
      _version(other._version),
      _vertices(std::move(other._vertices)),
      _indices(std::move(other._indices)),
      _subMeshes(std::move(other._subMeshes)),
      _bounds(other._bounds) {
    other._id = nextMeshId.fetch_add(1);
    other.Clear();
}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
    if (this == &other) return *this;
    _vertices = std::move(other._vertices);
    _indices = std::move(other._indices);
    _subMeshes = std::move(other._subMeshes);
    _bounds = other._bounds;
    // The id stays, so the version must rise; going past both counters also keeps it above the one
    // the data had in the source.
    _version = std::max(_version, other._version) + 1;
    other._id = nextMeshId.fetch_add(1);
    other.Clear();
    return *this;
}

void Mesh::Set(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::vector<SubMesh> subMeshes) {
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    _subMeshes = std::move(subMeshes);
    // This also applies to an empty index list, which gets one submesh with a count of 0, whereas
    // Clear leaves no submesh at all.
    if (_subMeshes.empty()) _subMeshes.push_back({0, static_cast<uint32_t>(_indices.size())});
    MarkChanged();
}

void Mesh::AppendSubMesh(const Mesh& other, const glm::mat4& transform) {
    // Taken before the new vertices go in, to shift the appended indices: with 24 vertices
    // present, index 5 of the other mesh becomes 29.
    const auto base = static_cast<uint32_t>(_vertices.size());
    // The inverse transpose keeps normals perpendicular to surfaces under non-uniform scale; the
    // transform must therefore be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (Vertex v : other._vertices) {
        v.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        v.normal = glm::normalize(normalMatrix * v.normal);
        _vertices.push_back(v);
    }
    SubMesh sub{static_cast<uint32_t>(_indices.size()), static_cast<uint32_t>(other._indices.size())};
    for (uint32_t i : other._indices) _indices.push_back(base + i);
    _subMeshes.push_back(sub);
    MarkChanged();
}

void Mesh::MergeSubMeshes() {
    _subMeshes = {{0, static_cast<uint32_t>(_indices.size())}};
    MarkChanged();
}

void Mesh::MarkChanged() {
    // Encapsulate can only grow a box, so it starts again from empty to let the bounds shrink.
    _bounds = Bounds{};
    for (const Vertex& v : _vertices) _bounds.Encapsulate(v.position);
    ++_version;
}

void Mesh::SetColor(const glm::vec4& color) {
    for (Vertex& v : _vertices) v.color = color;
    MarkChanged();
}

void Mesh::Clear() {
    _vertices.clear();
    _indices.clear();
    _subMeshes.clear();
    MarkChanged();
}

}  // namespace wx
