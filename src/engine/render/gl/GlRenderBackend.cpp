/*
 * Makes and frees what the GL renderer draws with, and passes the public calls on to an Impl that
 * holds the state. The constructor runs Init once, and its result in `ok` decides whether Render,
 * ReadPixels and the destructor's Shutdown do anything. Init goes from the entry points and the
 * context's version to the shader programs, then to buffers, vertex arrays and a white texture; a
 * required step that fails leaves its reason in `error`. Three sets of mesh programs come from the
 * same sources under different defines, and MeshPrograms picks one by the shadow state and the
 * settings.
 */
#include "engine/render/gl/GlRenderBackend.h"

#include "engine/render/gl/GlRendererImpl.h"
#include "engine/render/gl/GlShaderSources.h"

#include <cstring>

namespace wx {

namespace {

// Placed before both mesh stages: the vertex shader then skips the shadow matrix, and ShadowFactor
// returns 1.0 without a lookup.
constexpr const char* kNoShadows = "#define NO_SHADOWS\n";
constexpr const char* kVertexLit = "#define NO_SHADOWS\n#define VERTEX_LIGHTING\n";

}  // namespace

GlRenderBackend::GlRenderBackend(GlProcLoader loader, GlRenderSettings settings)
    : _impl(std::make_unique<Impl>()) {
    // Must come before Init, which reads settings.shadows to decide whether a failed unshadowed
    // set is fatal.
    _impl->settings = settings;
    _impl->ok = _impl->Init(loader);
}

GlRenderBackend::~GlRenderBackend() {
    // Init returns false only before it makes its first buffer, so after a failure Shutdown would
    // have nothing to delete, and gl may lack the entry points to do it. The context must still be
    // current here.
    if (_impl->ok) _impl->Shutdown();
}

bool GlRenderBackend::Ok() const {
    return _impl->ok;
}
const std::string& GlRenderBackend::Error() const {
    return _impl->error;
}
const RenderStats& GlRenderBackend::Stats() const {
    return _impl->stats;
}
// The reference is live: MeshPrograms reads vertexLighting at each call, so switching it needs no
// rebuild.
GlRenderSettings& GlRenderBackend::Settings() {
    return _impl->settings;
}
const std::string& GlRenderBackend::RendererName() const {
    return _impl->rendererName;
}

void GlRenderBackend::Render(const RenderList& list, int width, int height) {
    if (!_impl->ok || width <= 0 || height <= 0) return;
    _impl->RenderFrame(list, width, height);
}

// Gives RGBA bytes, bottom row first as GL stores them: 2 x 3 pixels make 24 bytes. The result is
// empty if Init failed or a side is not positive.
std::vector<uint8_t> GlRenderBackend::ReadPixels(int width, int height) {
    std::vector<uint8_t> pixels;
    if (!_impl->ok || width <= 0 || height <= 0) return pixels;
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // The vector has no room for row padding. Under an alignment of 8, a row of 3 pixels (12
    // bytes) would take 16.
    _impl->gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    _impl->gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

bool GlRenderBackend::Impl::Init(GlProcLoader loader) {
    std::string missing;
    if (!gl.Load(loader, &missing)) {
        error = "GL entry point missing: " + missing;
        return false;
    }
    const auto* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    if (!version) {
        error = "no current GL context";
        return false;
    }
    // Has to be known before the first BuildProgram, which hands it to GlProgram::Build to choose
    // the shader dialect.
    es = std::strstr(version, "OpenGL ES") != nullptr || std::strstr(version, "WebGL") != nullptr;
    if (const auto* renderer = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER)))
        rendererName = renderer;

    using namespace GlShaderSources;
    // Required even when shadows are off, because MeshPrograms falls back to this set.
    if (!BuildMeshPrograms(meshPrograms, "")) return false;
    // The programs without the lookup are made now too, not in the frame that first goes without
    // shadows. A renderer that starts with shadows pays only their saving if they fail.
    if (!BuildMeshPrograms(unshadowedPrograms, kNoShadows)) {
        if (!settings.shadows) return false;
        error.clear();
    }
    // So are those lit once a vertex, which a slow renderer steps down to; if they fail, it only
    // goes without their saving.
    if (!BuildMeshPrograms(vertexLitPrograms, kVertexLit)) error.clear();
    const struct Source {
        GlProgram* program;
        const char *vs, *fs, *name;
    } sources[] = {
        {&shadowProgram, kShadowVertex, kShadowFragment, "Shadow"},
        {&textProgram, kTextVertex, kTextFragment, "Text"},
    };
    for (const Source& s : sources) {
        std::string err;
        if (!BuildProgram(*s.program, s.vs, s.fs, &err)) {
            error = std::string("shader ") + s.name + ": " + err;
            return false;
        }
    }
    // The loop index is the same bit mask that selects a program later: 0 is textured with round
    // corners, 1 untextured, 2 square, 3 both. Only the fragment stage looks at the defines.
    for (int variant = 0; variant < 4; ++variant) {
        const std::string defines = std::string(variant & kScreenUntextured ? "#define UNTEXTURED\n" : "") +
                                    (variant & kScreenSquare ? "#define SQUARE\n" : "");
        std::string err;
        if (!BuildProgram(screenPrograms[variant], kScreenVertex, defines + kScreenFragment, &err)) {
            error = "shader Screen: " + err;
            return false;
        }
    }

    // Made before the cache, which writes this buffer's name into the vertex array of each mesh it
    // uploads.
    gl.GenBuffers(1, &instanceBuffer);
    cache = std::make_unique<GlResourceCache>(gl, instanceBuffer);

    // Text: position (2), uv (2), colour (4).
    gl.GenVertexArrays(1, &textVao);
    gl.GenBuffers(1, &textVbo);
    gl.BindVertexArray(textVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, textVbo);
    // 32 bytes a vertex, with uv at byte 8 and colour at byte 16. Each pointer call records the
    // buffer bound at that moment, so textVbo is bound first.
    const GLsizei textStride = 8 * sizeof(float);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, textStride, nullptr);
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, textStride,
                           reinterpret_cast<const void*>(2 * sizeof(float)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, textStride,
                           reinterpret_cast<const void*>(4 * sizeof(float)));

    // Screen quads: position (2), uv (2), local pixel offset from the centre (2).
    gl.GenVertexArrays(1, &screenVao);
    gl.GenBuffers(1, &screenVbo);
    gl.BindVertexArray(screenVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, screenVbo);
    // 24 bytes a vertex, with uv at byte 8 and the local offset at byte 16.
    const GLsizei screenStride = 6 * sizeof(float);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, screenStride, nullptr);
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, screenStride,
                           reinterpret_cast<const void*>(2 * sizeof(float)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, screenStride,
                           reinterpret_cast<const void*>(4 * sizeof(float)));
    gl.BindVertexArray(0);

    // Stands in where there is no texture: multiplying by white leaves a colour unchanged.
    const uint8_t white[4] = {255, 255, 255, 255};
    gl.GenTextures(1, &whiteTexture);
    gl.BindTexture(GL_TEXTURE_2D, whiteTexture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

bool GlRenderBackend::Impl::BuildMeshPrograms(GlProgram (&programs)[kMeshShaderKinds],
                                              const std::string& defines) {
    using namespace GlShaderSources;
    // The defines go first so that they reach every #ifdef after them. kLightTerms is in both
    // stages because LightAt runs in the vertex shader under VERTEX_LIGHTING and in the fragment
    // shader otherwise.
    const std::string vertex = defines + kLightTerms + kMeshVertex,
                      lighting = defines + kLightTerms + kLighting;
    // Listed in GlShaderKind order, and building stops at the first failure, so the last slot is
    // reached only after the others succeeded. MeshPrograms relies on this when it tests that slot
    // alone.
    const struct Source {
        GlShaderKind kind;
        const char *fs, *name;
    } sources[] = {
        {GlShaderKind::Standard, kStandardFragment, "Standard"},
        {GlShaderKind::Unlit, kUnlitFragment, "Unlit"},
        {GlShaderKind::Candle, kCandleFragment, "Candle"},
        {GlShaderKind::Pool, kPoolFragment, "Pool"},
    };
    for (const Source& s : sources) {
        std::string err;
        if (!BuildProgram(programs[static_cast<int>(s.kind)], vertex, lighting + s.fs, &err)) {
            error = std::string("shader ") + s.name + ": " + err;
            return false;
        }
    }
    return true;
}

bool GlRenderBackend::Impl::BuildProgram(GlProgram& program, const std::string& vertex,
                                         const std::string& fragment, std::string* err) {
    // Counts attempts, so a failed build is included.
    ++programsBuilt;
    return program.Build(gl, es, vertex, fragment, err);
}

const GlProgram* GlRenderBackend::Impl::MeshPrograms() {
    // A shadow map takes precedence over vertexLighting, as the vertex-lit set cannot show
    // shadows.
    if (shadowActive) return meshPrograms;
    if (settings.vertexLighting && vertexLitPrograms[kMeshShaderKinds - 1].Valid()) return vertexLitPrograms;
    // The full set can stand in, since its ShadowFactor returns 1.0 while uShadowEnabled is below
    // 0.5.
    return unshadowedPrograms[kMeshShaderKinds - 1].Valid() ? unshadowedPrograms : meshPrograms;
}

void GlRenderBackend::Impl::Shutdown() {
    // The cache deletes its objects through a reference to gl, so it goes while gl and the context
    // are still usable.
    cache.reset();
    gl.DeleteBuffers(1, &instanceBuffer);
    gl.DeleteVertexArrays(1, &textVao);
    gl.DeleteBuffers(1, &textVbo);
    gl.DeleteVertexArrays(1, &screenVao);
    gl.DeleteBuffers(1, &screenVbo);
    gl.DeleteTextures(1, &whiteTexture);
    if (shadowFbo) gl.DeleteFramebuffers(1, &shadowFbo);
    if (shadowTexture) gl.DeleteTextures(1, &shadowTexture);
    if (sceneFbo) gl.DeleteFramebuffers(1, &sceneFbo);
    if (sceneColor) gl.DeleteTextures(1, &sceneColor);
    if (sceneDepth) gl.DeleteTextures(1, &sceneDepth);
}

// Passing `frame` marks the texture as used, which keeps Collect from freeing it. An upload binds
// the texture but a cache hit does not, so the caller still has to bind the returned name.
GLuint GlRenderBackend::Impl::TextureOrWhite(const Texture* texture) {
    return texture ? cache->Texture(*texture, frame) : whiteTexture;
}

}  // namespace wx
