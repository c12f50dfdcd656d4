/*
 * Gathers what a scene shows into one RenderList: environment and camera first, then mesh items,
 * particles, UI, world labels and screen labels. The camera is settled before the labels because
 * their fades use its projection. Label entries point at layouts cached inside the labels and at
 * the renderer's font, so both must stay alive and unchanged while the list is used. Build is
 * const but refills shared scratch lists, so one renderer must not run two builds at once.
 */
#include "engine/graphics/SceneRenderer.h"

#include "engine/core/InsertionSort.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleRenderer.h"
#include "engine/graphics/SceneEnvironment.h"
#include "engine/graphics/ScreenLabel.h"
#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>

namespace wx {

bool SceneRenderer::Build(const Scene& scene, int width, int height, RenderList& out) const {
    out.ClearItems();
    // Whatever sky and fog the scene holds now (levels replace it on each load).
    const auto* env = scene.FindObjectOfType<SceneEnvironment>();
    // With no environment these fields keep whatever `out` held before the call.
    if (env) {
        out.clearColor = env->clearColor;
        out.background = env->background.get();
        out.fog = env->fog;
        out.light = env->light;
        out.ambient = env->ambient;
        out.groundAmbient = env->groundAmbient;
    }
    const Camera* camera = Camera::Main(scene);
    if (!camera) return false;
    const CameraProjection proj = camera->Projection(static_cast<float>(width), static_cast<float>(height));
    out.camera.view = proj.View();
    out.camera.projection = proj.Projection();
    out.camera.position = proj.position;

    scene.ForEachOfType<MeshRenderer>([&](const MeshRenderer& r) {
        if (!r.IsActiveAndEnabled() || !r.mesh || r.MaterialCount() == 0) return;
        const glm::mat4 model = r.Object().GetTransform().LocalToWorld();
        // A mesh without submeshes still gives one item, with index 0.
        const size_t subs = std::max<size_t>(1, r.mesh->SubMeshes().size());
        for (size_t i = 0; i < subs; ++i)
            if (const Material* m = r.MaterialFor(i))
                out.items.push_back({r.mesh.get(), static_cast<uint32_t>(i), m, model, r.tint});
    });
    AppendParticles(scene, out);
    AppendUiToRenderList(scene, width, height, _font.get(), out, _canvases);
    // The label passes below dereference the font, so a null one ends the build here, still as a
    // success.
    if (!_font) return true;

    scene.ForEachOfType<TextLabel>([&](const TextLabel& label) {
        if (label.OnScreen() || !label.IsEnabled() || label.text.empty()) return;
        WorldText t;
        t.font = _font.get();
        t.layout = &label.Layout(*_font);
        t.model = label.Object().GetTransform().LocalToWorld();
        t.color = label.color;
        if (env && env->worldLabelCeiling < 1.0f && height > 0) {
            const float y = proj.WorldToScreen(glm::vec3(t.model[3])).y / static_cast<float>(height);
            // The lower bound avoids a division by zero and turns a zero fade into a nearly hard
            // cut. With ceiling 0.8 and fade 0.04, a label at 0.78 keeps (0.8 - 0.78) / 0.04 =
            // half its alpha.
            const float fade = std::max(env->worldLabelFade, 1e-4f);
            t.color.a *= std::clamp((env->worldLabelCeiling - y) / fade, 0.0f, 1.0f);
            if (t.color.a <= 0.0f) return;
        }
        if (label.fadeAboveScreenHeight > 0.0f) {
            // One em's height on the screen: the label's size over its depth in front of the camera.
            const float depth = glm::dot(glm::vec3(t.model[3]) - proj.position, proj.Forward());
            const float em = label.style.size * glm::length(glm::vec3(t.model[1]));
            // At or behind the camera plane the division has no useful result, so the em counts as
            // the full screen height.
            const float tall =
                depth > 1e-3f ? em / (2.0f * depth * std::tan(glm::radians(proj.fovY) * 0.5f)) : 1.0f;
            // Alpha is full up to the limit and zero from 1.5 times it: with limit 0.04, an em of
            // 0.05 keeps (0.06 - 0.05) / 0.02 = half.
            const float fade = label.fadeAboveScreenHeight * 0.5f;
            t.color.a *= std::clamp((label.fadeAboveScreenHeight + fade - tall) / fade, 0.0f, 1.0f);
            if (t.color.a <= 0.0f) return;
        }
        t.billboard = label.billboard;
        t.depthTest = label.depthTest;
        t.outlineColor = label.outlineColor;
        t.outlineWidth = label.outlineWidth;
        out.worldTexts.push_back(t);
    });
    _screenLabels.clear();
    scene.ForEachOfType<ScreenLabel>([&](const ScreenLabel& s) {
        if (s.IsEnabled() && !s.text.empty()) _screenLabels.push_back(&s);
    });
    StableSortSmall(_screenLabels,
                    [](const ScreenLabel* a, const ScreenLabel* b) { return a->order < b->order; });
    const float scale = ReferenceScale(static_cast<float>(width), static_cast<float>(height));
    for (const ScreenLabel* s : _screenLabels) {
        ScreenText t;
        t.font = _font.get();
        t.layout = &s->Layout(*_font, scale);
        // On a 540 × 960 surface the scale is 0.5, so anchor (0.5, 0.5) with offset (100, -200)
        // lands at (320, 380).
        t.position = s->anchor * glm::vec2(width, height) + s->offset * scale;
        t.color = s->color;
        t.outlineColor = s->outlineColor;
        t.outlineWidth = s->outlineWidth;
        out.screen.emplace_back(t);
    }
    return true;
}

}  // namespace wx
