#pragma once
// CPU-side mesh. Triangles are front-facing when cross(b - a, c - a) points outward; in our
// left-handed world (+X right, +Y up, +Z forward) that is clockwise on screen, as the GL backend
// expects (glFrontFace(GL_CW)).

#include "engine/render/Bounds.h"

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace wx {

/// One vertex as uploaded to the GPU.
struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

/// A range of the index list drawn with one material.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class Mesh {
public:
    Mesh();
    /// Copies get their own id so the GPU never mistakes one for the other.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;

    /// Process-unique id; the GPU side caches uploads by (Id, Version).
    uint64_t Id() const { return _id; }
    /// Bumped by every change; a different value makes the backend re-upload.
    uint64_t Version() const { return _version; }

    const std::vector<Vertex>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    const std::vector<SubMesh>& SubMeshes() const { return _subMeshes; }
    const Bounds& LocalBounds() const { return _bounds; }

    /// Replaces the whole mesh; with no submeshes given, one submesh covers every index.
    void Set(std::vector<Vertex> vertices, std::vector<uint32_t> indices,
             std::vector<SubMesh> subMeshes = {});
    /// Appends another mesh's triangles as one new submesh (vertices transformed by `transform`).
    void AppendSubMesh(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f));
    /// Merges all submeshes into one.
    void MergeSubMeshes();
    /// Mutable access for in-place edits; call MarkChanged() afterwards.
    std::vector<Vertex>& EditVertices() { return _vertices; }
    /// Recomputes the bounds and bumps the version.
    void MarkChanged();
    /// Sets every vertex colour.
    void SetColor(const glm::vec4& color);
    void Clear();

private:
    uint64_t _id;
    uint64_t _version = 1;
    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<SubMesh> _subMeshes;
    Bounds _bounds;
};

}  // namespace wx
