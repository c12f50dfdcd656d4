// Material properties → shader uniforms.

#include "engine/render/gl/GlRendererImpl.h"

#include <string>

namespace wx {

GlShaderKind ShaderKindOf(const std::string& name) {
    if (name == "Candle" || name == "CandleUpright") return GlShaderKind::Candle;
    if (name == "Unlit" || name == "Text") return GlShaderKind::Unlit;
    if (name == "Pool") return GlShaderKind::Pool;
    return GlShaderKind::Standard;
}

namespace {

int LongestAxis(const Bounds& b) {
    const glm::vec3 s = b.Size();
    if (s.x >= s.y && s.x >= s.z) return 0;
    return s.y >= s.z ? 1 : 2;
}

}  // namespace

void GlRenderBackend::Impl::ApplyMaterial(GlShaderKind kind, const GlProgram& p, const Material& m,
                                          const Mesh& mesh) {
    p.Set("uAlpha", m.GetFloat("Alpha", 1.0f));
    gl.ActiveTexture(GL_TEXTURE0);
    if (kind == GlShaderKind::Candle) {
        glm::vec4 layers[8];
        for (int i = 0; i < 8; ++i) {
            const std::string name = "Color_" + std::to_string(i + 1);
            layers[i] = m.GetColor(name, glm::vec4(0.0f));
        }
        if (!m.HasColor("Color_1")) layers[0] = m.GetColor("MainColor", glm::vec4(1.0f));
        gl.Uniform4fv(p.Loc("uLayers"), 8, &layers[0].x);
        p.Set("uTempColor", m.GetColor("TempColor", glm::vec4(1.0f)));
        p.Set("uUseTemp", m.GetFloat("UseTemp", 0.0f));
        p.Set("uMeltAmount", m.GetFloat("MeltAmount", 0.0f));
        const bool upright = m.Shader() == "CandleUpright";
        p.Set("uLayerMode", upright ? 0.0f : m.GetFloat("LayerMode", 0.0f));
        // An upright candle stands on its positive end, so its own colour sits at the base and each
        // layer of wax dripped on it shows above the last.
        p.Set("uLayerFlip", upright ? 1.0f : 0.0f);
        const float axis = m.GetFloat("LayerAxis", -1.0f);
        // Upright or lying, the wax is stacked along the candle's own long axis.
        p.Set("uLayerAxis", axis < 0 ? LongestAxis(mesh.LocalBounds()) : static_cast<int>(axis));
        p.Set("uNoiseDensity", m.GetFloat("NoiseDensity", 0.0f));
        p.Set("uBoundsMin", mesh.LocalBounds().min);
        p.Set("uBoundsMax", mesh.LocalBounds().max);
        const auto glitter = m.GetTexture("_GlitterTexture");
        // A glitter texture alone turns the sparkle on; "Glitter" scales it.
        p.Set("uGlitter", glitter ? m.GetFloat("Glitter", 1.0f) : 0.0f);
        gl.BindTexture(GL_TEXTURE_2D, TextureOrWhite(glitter.get()));
        return;
    }
    if (kind == GlShaderKind::Pool) {
        p.Set("uDarkColor", m.GetColor("DarkColor", glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)));
        p.Set("uPoolColor", m.GetColor("MainColor", glm::vec4(1.0f)));
        p.Set("uWaveColor", m.GetColor("WaveColor", glm::vec4(1.0f)));
        p.Set("uWaveTime", m.GetFloat("WaveTime", 0.0f));
        return;
    }
    // A machine's wax tank names its colour "WaxColor".
    p.Set("uMainColor",
          m.GetColor("MainColor", m.GetColor("WaxColor", m.GetColor("Color", glm::vec4(1.0f)))));
    const auto tex = m.GetTexture("MainTex");
    p.Set("uHasMainTex", tex ? 1.0f : 0.0f);
    gl.BindTexture(GL_TEXTURE_2D, TextureOrWhite(tex.get()));
    if (kind == GlShaderKind::Standard) {
        p.Set("uSheen", m.GetFloat("Sheen", 0.15f));
        p.Set("uEmission", m.GetColor("EmissionColor", glm::vec4(0.0f)));
    }
}

}  // namespace wx
