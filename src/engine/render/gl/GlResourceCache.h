#pragma once
// GPU copies of meshes and textures, keyed by the CPU object's id and re-uploaded when its
// version changes. Entries unused for a while are freed (their CPU object is probably gone).

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlApi.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace wx {

/// One entry of the shared instance buffer: attributes 4–7 (model matrix) and 8 (tint).
struct GlInstance {
    glm::mat4 model{1.0f};
    glm::vec4 tint{1.0f};
};

struct GlMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    uint64_t lastUsedFrame = 0;
};

struct GlTexture {
    GLuint id = 0;
    uint64_t version = 0;
    uint64_t lastUsedFrame = 0;
};

class GlResourceCache {
public:
    GlResourceCache(const GlApi& gl, GLuint instanceBuffer) : _gl(gl), _instanceBuffer(instanceBuffer) {}
    GlResourceCache(const GlResourceCache&) = delete;
    GlResourceCache& operator=(const GlResourceCache&) = delete;
    ~GlResourceCache();

    /// The mesh's VAO, uploaded if new or changed. Its attributes 4–8 read GlInstance entries from
    /// the shared instance buffer.
    const GlMesh& Mesh(const wx::Mesh& mesh, uint64_t frame);
    /// The texture's GL name, uploaded if new or changed.
    GLuint Texture(const wx::Texture& texture, uint64_t frame);
    /// Frees entries not used in the last `maxAge` frames.
    void Collect(uint64_t frame, uint64_t maxAge = 600);

private:
    void Upload(GlMesh& out, const wx::Mesh& mesh);
    /// Levels 1 … of the bound texture from its level 0.
    void UploadMipLevels(const wx::Texture& texture);

    const GlApi& _gl;
    GLuint _instanceBuffer;
    std::unordered_map<uint64_t, GlMesh> _meshes;
    std::unordered_map<uint64_t, GlTexture> _textures;
    std::vector<uint8_t> _mipScratch[2];  // the level being read and the one being made
};

}  // namespace wx
