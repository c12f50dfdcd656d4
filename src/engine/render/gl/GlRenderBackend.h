#pragma once
// The OpenGL 3.3 core / WebGL 2 backend: a lit, fogged forward renderer with shadow map,
// instancing, blending, world and screen text and screen quads. Draws into whatever framebuffer
// is bound when Render is called (the window, or EglOffscreen's FBO).

#include "engine/render/RenderBackend.h"
#include "platform/Platform.h"

#include <memory>
#include <string>

namespace wx {

struct GlRenderSettings {
    bool shadows = true;
    int shadowMapSize = 2048;
    float shadowDistance = 45.0f;  ///< world units from the camera covered by the shadow map
    float shadowStrength = 0.55f;  ///< 0 none … 1 full
    float sceneScale = 1.0f;       ///< below 1: the 3D scene is drawn smaller and scaled up
    bool vertexLighting = false;   ///< without shadows, light each vertex rather than each pixel
};

class GlRenderBackend : public RenderBackend {
public:
    /// Loads GL through `loader` and builds the shaders; check Ok() afterwards. Needs a current context.
    explicit GlRenderBackend(GlProcLoader loader, GlRenderSettings settings = {});
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    /// False when GL could not be loaded or a shader failed; Error() says why.
    bool Ok() const;
    const std::string& Error() const;
    void Render(const RenderList& list, int width, int height) override;
    /// Reads the bound framebuffer (use the target's own read for multisampled targets).
    std::vector<uint8_t> ReadPixels(int width, int height) override;
    const RenderStats& Stats() const override;

    GlRenderSettings& Settings();
    /// What GL says draws the frames (GL_RENDERER), for telling a software rasteriser apart.
    const std::string& RendererName() const;

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace wx
