/*
 * Uploads meshes and textures to GL on first use and again when their version differs from the
 * stored one. Mesh and Texture find the entry by id, refresh it if stale and stamp it with the
 * frame, and Collect later frees entries whose stamp is too old. A mesh upload ends with no vertex
 * array bound and a texture upload leaves that texture bound, while a hit touches no GL state.
 */
#include "engine/render/gl/GlResourceCache.h"

#include "engine/render/MipLevels.h"

#include <algorithm>
#include <cstddef>

namespace wx {

// Needs a current context and a living GlApi, as _gl is a reference. The shared instance buffer is
// left to whoever made it.
GlResourceCache::~GlResourceCache() {
    for (auto& [id, m] : _meshes) {
        _gl.DeleteVertexArrays(1, &m.vao);
        _gl.DeleteBuffers(1, &m.vbo);
        _gl.DeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : _textures) _gl.DeleteTextures(1, &t.id);
}

const GlMesh& GlResourceCache::Mesh(const wx::Mesh& mesh, uint64_t frame) {
    // A new id gets a zeroed entry, whose vao of 0 forces the upload. The returned reference
    // survives later insertions, but not the removal of its entry by Collect.
    GlMesh& entry = _meshes[mesh.Id()];
    if (entry.vao == 0 || entry.version != mesh.Version()) Upload(entry, mesh);
    entry.lastUsedFrame = frame;
    return entry;
}

void GlResourceCache::Upload(GlMesh& out, const wx::Mesh& mesh) {
    // Names and attribute layout are set up once. A changed mesh only gets new buffer contents,
    // and its vertex array stays valid because the buffer names stay the same.
    if (out.vao == 0) {
        _gl.GenVertexArrays(1, &out.vao);
        _gl.GenBuffers(1, &out.vbo);
        _gl.GenBuffers(1, &out.ibo);
        _gl.BindVertexArray(out.vao);
        _gl.BindBuffer(GL_ARRAY_BUFFER, out.vbo);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        auto attrib = [&](GLuint loc, GLint size, size_t offset) {
            _gl.EnableVertexAttribArray(loc);
            _gl.VertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, stride,
                                    reinterpret_cast<const void*>(offset));
        };
        attrib(0, 3, offsetof(Vertex, position));
        attrib(1, 3, offsetof(Vertex, normal));
        attrib(2, 2, offsetof(Vertex, uv));
        attrib(3, 4, offsetof(Vertex, color));
        // Attribute pointers record the buffer bound when they are set, so the five that follow
        // read from the instance buffer and the four above from the mesh's own.
        _gl.BindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        // The model matrix's columns, then the tint.
        for (GLuint c = 0; c < 5; ++c) {
            // A mat4 attribute takes four locations of 16 bytes each. For c = 4 this is location 8
            // at byte 64, the tint just after the matrix.
            _gl.EnableVertexAttribArray(4 + c);
            _gl.VertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(GlInstance),
                                    reinterpret_cast<const void*>(sizeof(glm::vec4) * c));
            // Advances once an instance instead of once a vertex.
            _gl.VertexAttribDivisor(4 + c, 1);
        }
        // The vertex array remembers its index buffer, so the other branch gets it back by binding
        // the array alone.
        _gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, out.ibo);
    } else {
        _gl.BindVertexArray(out.vao);
    }
    // The vertex array does not hold this binding, and the first-time path has just left the
    // instance buffer bound. Without this line the vertices would overwrite it.
    _gl.BindBuffer(GL_ARRAY_BUFFER, out.vbo);
    _gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(Vertex)),
                   mesh.Vertices().data(), GL_STATIC_DRAW);
    _gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                   mesh.Indices().data(), GL_STATIC_DRAW);
    // Keeps a later index buffer binding from changing this mesh's vertex array.
    _gl.BindVertexArray(0);
    out.version = mesh.Version();
}

GLuint GlResourceCache::Texture(const wx::Texture& texture, uint64_t frame) {
    GlTexture& entry = _textures[texture.Id()];
    // Stamped before the early return, so that hits count as use too.
    entry.lastUsedFrame = frame;
    if (entry.id != 0 && entry.version == texture.Version()) return entry.id;
    if (entry.id == 0) _gl.GenTextures(1, &entry.id);
    _gl.BindTexture(GL_TEXTURE_2D, entry.id);
    _gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // An empty texture becomes one white texel, which can still be sampled and leaves the colour
    // it multiplies unchanged.
    const bool empty = texture.Width() <= 0 || texture.Height() <= 0;
    const uint8_t white[4] = {255, 255, 255, 255};
    _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, empty ? 1 : texture.Width(), empty ? 1 : texture.Height(), 0,
                   GL_RGBA, GL_UNSIGNED_BYTE, empty ? white : texture.Pixels().data());
    const bool nearest = texture.filter == TextureFilter::Nearest;
    const bool mips = texture.mipmaps && !empty;
    if (mips) UploadMipLevels(texture);
    // A mipmap filter is set only when the levels were uploaded, as a texture with missing levels
    // is incomplete and cannot be sampled properly. Nearest still blends between two levels, but
    // not between texels.
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                      mips ? (nearest ? GL_NEAREST_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_LINEAR)
                           : (nearest ? GL_NEAREST : GL_LINEAR));
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    entry.version = texture.Version();
    return entry.id;
}

void GlResourceCache::UploadMipLevels(const wx::Texture& texture) {
    // Halved on the CPU level by level down to 1×1, instead of glGenerateMipmap.
    const uint8_t* pixels = texture.Pixels().data();
    int w = texture.Width(), h = texture.Height();
    // 5 x 2 gives levels of 2 x 1 and 1 x 1. The side that reaches 1 first stays there, and a 1 x
    // 1 texture gets no further levels.
    for (GLint level = 1; w > 1 || h > 1; ++level) {
        // The two buffers alternate, so a level is never written over the one it is read from:
        // level 1 goes into [1], level 2 reads [1] and fills [0]. The call takes the source's
        // size, so w and h are halved after it.
        HalveRgba(pixels, w, h, _mipScratch[level % 2]);
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
        pixels = _mipScratch[level % 2].data();
        _gl.TexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
}

void GlResourceCache::Collect(uint64_t frame, uint64_t maxAge) {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        // With a maxAge of 600, an entry last used in frame 100 survives frame 700 and goes in
        // 701. The subtraction is unsigned, so `frame` must not be behind a stamp, or the
        // difference wraps to a huge age.
        if (frame - it->second.lastUsedFrame > maxAge) {
            _gl.DeleteVertexArrays(1, &it->second.vao);
            _gl.DeleteBuffers(1, &it->second.vbo);
            _gl.DeleteBuffers(1, &it->second.ibo);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
    // GL may hand out a freed name again, so a texture name from before this call should be asked
    // for anew.
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (frame - it->second.lastUsedFrame > maxAge) {
            _gl.DeleteTextures(1, &it->second.id);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace wx
