#pragma once
// Internals of GlRenderBackend shared by its passes (mesh, text, screen).

#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/gl/GlResourceCache.h"

#include <memory>
#include <vector>

namespace wx {

enum class GlShaderKind { Standard, Unlit, Candle, Pool, Count };
constexpr int kMeshShaderKinds = static_cast<int>(GlShaderKind::Count);

struct GlRenderBackend::Impl {
    // Declared ahead of the programs and the cache on purpose of lifetime: members are destroyed
    // in reverse order, and each built program calls through its pointer to this object in its
    // destructor.
    GlApi gl;
    bool es = false;
    bool ok = false;
    std::string error;
    GlRenderSettings settings;
    RenderStats stats;
    // Passed to the cache with each texture lookup in the text and TextureOrWhite code.
    uint64_t frame = 0;

    GlProgram meshPrograms[kMeshShaderKinds];
    // The same programs without the shadow lookup, for frames without a shadow map.
    GlProgram unshadowedPrograms[kMeshShaderKinds];
    // Those lit once a vertex, for settings.vertexLighting.
    GlProgram vertexLitPrograms[kMeshShaderKinds];
    GlProgram shadowProgram, textProgram;
    // Screen quads and full-screen pictures, by kScreenUntextured | kScreenSquare.
    static constexpr int kScreenUntextured = 1, kScreenSquare = 2;
    GlProgram screenPrograms[4];
    GLuint instanceBuffer = 0;
    GLuint textVao = 0, textVbo = 0;
    GLuint screenVao = 0, screenVbo = 0;
    GLuint whiteTexture = 0;
    GLuint shadowFbo = 0, shadowTexture = 0;
    int shadowSize = 0;
    // The scene's own target while it is drawn below the screen's size.
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    int sceneWidth = 0, sceneHeight = 0;
    bool sceneTargetReady = false;  // drawn into once, so its first real use is no hitch
    std::string rendererName;
    std::unique_ptr<GlResourceCache> cache;

    glm::mat4 shadowMatrix{1.0f};
    bool shadowActive = false;
    std::vector<GlInstance> instanceScratch;
    // Refilled by each DrawTextQuads call; clearing keeps the capacity, so later texts seldom
    // allocate. Nothing in it outlasts the draw.
    std::vector<float> vertexScratch;

    int programsBuilt = 0;  // since the backend was made

    bool Init(GlProcLoader loader);
    /// GlProgram::Build, counted.
    bool BuildProgram(GlProgram& program, const std::string& vertex, const std::string& fragment,
                      std::string* err);
    bool BuildMeshPrograms(GlProgram (&programs)[kMeshShaderKinds], const std::string& defines);
    /// The mesh programs for this frame: without the shadow lookup while there is no shadow map,
    /// and lit once a vertex then when the settings ask for it.
    const GlProgram* MeshPrograms();
    void Shutdown();

    void RenderFrame(const RenderList& list, int width, int height);
    // Passes, in drawing order.
    /// Binds a target of width x height for the scene (made or resized on demand); false if GL
    /// cannot make one, and the scene is drawn at full size.
    bool BindSceneTarget(int width, int height);
    void ShadowPass(const RenderList& list, const std::vector<const DrawItem*>& opaque);
    void BackgroundPass(const RenderList& list, int width, int height);
    /// Clears the bound target and draws the 3D scene into it: opaque meshes, background,
    /// transparent meshes, world texts.
    void ScenePass(const RenderList& list, std::vector<const DrawItem*>& opaque,
                   std::vector<const DrawItem*>& transparent, int width, int height);
    /// Draws the scene's own target scaled up over the whole of `target`.
    void UpscalePass(GLuint target, int width, int height);
    void MeshPass(const RenderList& list, std::vector<const DrawItem*>& items, bool transparent);
    void WorldTextPass(const RenderList& list);
    void ScreenPass(const RenderList& list, int width, int height);

    void SetFrameUniforms(const RenderList& list);
    void ApplyMaterial(GlShaderKind kind, const GlProgram& program, const Material& material,
                       const Mesh& mesh);
    void DrawInstanced(const DrawItem& first, const GlInstance* instances, size_t count);
    void DrawTextQuads(const FontAtlas& font, const TextLayoutResult& layout, const glm::mat4& mvp,
                       const glm::vec4& color, const glm::vec4& outlineColor, float outlineWidth);
    void DrawScreenQuad(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvMin,
                        const glm::vec2& uvMax, GLuint texture, const glm::vec4& color, float radius,
                        float fill, const glm::mat4& mvp);
    GLuint TextureOrWhite(const Texture* texture);
};

/// Shader kind of a material's shader name ("Standard", "Unlit", "Candle", "CandleUpright" …).
GlShaderKind ShaderKindOf(const std::string& name);

}  // namespace wx
