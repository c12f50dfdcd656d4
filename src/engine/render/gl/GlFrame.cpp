// One frame: shadow map, opaque meshes, background, transparent meshes, then text and screen items.

#include "engine/render/FrustumCull.h"
#include "engine/render/gl/GlRendererImpl.h"

#include <algorithm>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

namespace wx {

namespace {

// Filters items before any pass sees them. The sorts and DrawInstanced dereference mesh and
// material and index SubMeshes() without checking again, so they rely on this test.
bool Drawable(const DrawItem& item) {
    return item.mesh && item.material && item.subMesh < item.mesh->SubMeshes().size() &&
           item.mesh->SubMeshes()[item.subMesh].indexCount > 0;
}

// Model and tint are left out on purpose: they travel per instance, so items that differ only in
// those can share one draw call.
bool SameBatch(const DrawItem& a, const DrawItem& b) {
    return a.mesh == b.mesh && a.subMesh == b.subMesh && a.material == b.material;
}

}  // namespace

// Sorts the items into caster, opaque and transparent lists, then runs the passes in a fixed
// order. ShadowPass has to precede ScenePass, whose uniforms read shadowMatrix and shadowActive,
// and ScreenPass comes last so that it paints over the finished scene at full size.
void GlRenderBackend::Impl::RenderFrame(const RenderList& list, int width, int height) {
    ++frame;
    stats = RenderStats{};
    const int programsBefore = programsBuilt;
    GLint target = 0;
    // The caller may have its own framebuffer bound, so it is remembered here and bound again
    // after the passes that switch to other targets.
    gl.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

    // The shadow map takes every opaque caster; the camera's passes only what it can see.
    const glm::mat4 viewProj = list.camera.projection * list.camera.view;
    std::vector<const DrawItem*> casters, opaque, transparent;
    for (const DrawItem& item : list.items) {
        if (!Drawable(item)) continue;
        // Unlike an item outside the frustum, one rejected here casts no shadow either.
        if (Collapsed(item.model)) {
            ++stats.itemsCulled;
            continue;
        }
        // Fading an item through its tint is enough to make it blended: an opaque material with
        // tint alpha 0.5 is drawn in the transparent pass and drops out of the shadow casters.
        const bool blended = item.material->IsTransparent() || item.tint.a < 0.999f;
        // Added before the frustum test, because a mesh outside the view can still throw its
        // shadow into it.
        if (!blended) casters.push_back(&item);
        if (OutsideFrustum(item.mesh->LocalBounds(), viewProj * item.model)) {
            ++stats.itemsCulled;
            continue;
        }
        (blended ? transparent : opaque).push_back(&item);
    }

    // Opaque: group by shader, material and mesh so batches come out adjacent.
    const auto byBatch = [](const DrawItem* a, const DrawItem* b) {
        // Material and mesh compare by address, so the order among them means nothing; only
        // adjacency counts, since the passes merge neighbours alone. Items A, B, A become A, A, B
        // and need two draws instead of three.
        const auto ka = ShaderKindOf(a->material->Shader()), kb = ShaderKindOf(b->material->Shader());
        return std::tie(ka, a->material, a->mesh, a->subMesh) <
               std::tie(kb, b->material, b->mesh, b->subMesh);
    };
    std::sort(opaque.begin(), opaque.end(), byBatch);
    // Transparent: back to front.
    const glm::vec3 eye = list.camera.position;
    // Compares squared distances from the eye to each bounds centre, which order the same as true
    // distances. The stable sort keeps items at equal distance in list order, so their blending
    // does not flicker between frames.
    std::stable_sort(transparent.begin(), transparent.end(), [&](const DrawItem* a, const DrawItem* b) {
        const glm::vec3 pa = glm::vec3(a->model * glm::vec4(a->mesh->LocalBounds().Center(), 1.0f));
        const glm::vec3 pb = glm::vec3(b->model * glm::vec4(b->mesh->LocalBounds().Center(), 1.0f));
        return glm::dot(pa - eye, pa - eye) > glm::dot(pb - eye, pb - eye);
    });

    // Cleared every frame; ShadowPass sets it only after it has drawn a complete map, so a skipped
    // or failed pass leaves the scene unshadowed.
    shadowActive = false;
    if (settings.shadows && !casters.empty()) {
        std::sort(casters.begin(), casters.end(), byBatch);
        ShadowPass(list, casters);
    }

    // The scene at a fraction of the target's pixels when asked; texts and buttons at full size.
    const float scale = std::clamp(settings.sceneScale, 0.25f, 1.0f);
    // The step after "no shadows" draws the scene into a target of its own, and a software
    // rasteriser makes its code for a new target on first use: a hitch of about 100 ms in the
    // browser in the middle of play. The first frame of a scene without shadows draws into it once
    // first, so that step costs no more than its frames.
    if (!settings.shadows && !sceneTargetReady && scale >= 0.999f && !opaque.empty()) {
        // Set before the attempt, so a target that cannot be built is not tried again here on each
        // frame.
        sceneTargetReady = true;
        // The extra pass is drawn over afterwards, so its draw calls and items must not show in
        // the frame's counts.
        const RenderStats counted = stats;
        const int w = std::max(1, width / 2), h = std::max(1, height / 2);
        if (BindSceneTarget(w, h)) {
            ScenePass(list, opaque, transparent, w, h);
            UpscalePass(static_cast<GLuint>(target), width, height);
        }
        stats = counted;
    }
    // Adding 0.5 rounds to the nearest pixel: width 1281 at scale 0.5 gives 640.5, then 641. The
    // lower bound of 1 keeps a tiny target from becoming an empty texture.
    const int sceneW = std::max(1, static_cast<int>(static_cast<float>(width) * scale + 0.5f));
    const int sceneH = std::max(1, static_cast<int>(static_cast<float>(height) * scale + 0.5f));
    // If the scaled target cannot be bound, the scene falls back to full size on the caller's
    // framebuffer, which the next line binds again.
    const bool scaled = scale < 0.999f && BindSceneTarget(sceneW, sceneH);
    if (!scaled) gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    ScenePass(list, opaque, transparent, scaled ? sceneW : width, scaled ? sceneH : height);
    if (scaled) UpscalePass(static_cast<GLuint>(target), width, height);
    ScreenPass(list, width, height);

    // ScenePass leaves depth writes off, and a depth clear obeys that mask, so it is turned back
    // on for whatever uses the context next.
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_CULL_FACE);
    gl.BindVertexArray(0);
    // Collect gets the same frame counter that the cache is given with each mesh and texture
    // lookup.
    if (frame % 120 == 0) cache->Collect(frame);
    // Taken as a difference of the running total, so programs built during the extra pass above
    // still count although stats was put back.
    stats.programsBuilt = programsBuilt - programsBefore;
}

// Draws the 3D part of the frame into whichever framebuffer the caller has bound. Opaque meshes
// fill the depth buffer first, the background takes the pixels they left, and the blended meshes
// and world texts then go over both.
void GlRenderBackend::Impl::ScenePass(const RenderList& list, std::vector<const DrawItem*>& opaque,
                                      std::vector<const DrawItem*>& transparent, int width, int height) {
    gl.Viewport(0, 0, width, height);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // glClear obeys the write masks. This pass ends with depth writes off and may run twice in a
    // frame, so without this line the second clear would keep the old depth.
    gl.DepthMask(GL_TRUE);
    gl.ClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, list.clearColor.a);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    SetFrameUniforms(list);
    gl.Enable(GL_DEPTH_TEST);
    // Less-or-equal rather than less: the background lies exactly at the cleared depth and would
    // fail a strict test.
    gl.DepthFunc(GL_LEQUAL);
    gl.FrontFace(GL_CW);
    gl.Disable(GL_BLEND);
    MeshPass(list, opaque, false);
    if (list.background) BackgroundPass(list, width, height);
    gl.Enable(GL_BLEND);
    // Alpha has its own factors so that the target's coverage stays right: alpha 0.5 over an
    // opaque pixel gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against the opaque depth but write none, so one of them
    // cannot cut away another drawn later.
    gl.DepthMask(GL_FALSE);
    MeshPass(list, transparent, true);
    WorldTextPass(list);
}

// Stretches sceneColor over the whole target, with blending off so the scene's pixels replace what
// is there. It leaves the target bound with a full-size viewport, which ScreenPass relies on.
void GlRenderBackend::Impl::UpscalePass(GLuint target, int width, int height) {
    gl.BindFramebuffer(GL_FRAMEBUFFER, target);
    gl.Viewport(0, 0, width, height);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_BLEND);
    const glm::mat4 ortho = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height));
    DrawScreenQuad({0, 0}, {width, height}, {0, 0}, {1, 1}, sceneColor, glm::vec4(1.0f), 0.0f, 1.0f, ortho);
}

// Binds the offscreen scene framebuffer, creating it on first use and giving its textures new
// storage only when the size changes. On false the framebuffer is still bound, so the caller must
// bind its own target again.
bool GlRenderBackend::Impl::BindSceneTarget(int width, int height) {
    if (!sceneFbo) {
        gl.GenFramebuffers(1, &sceneFbo);
        gl.GenTextures(1, &sceneColor);
        gl.GenTextures(1, &sceneDepth);
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    // The size is recorded only after the completeness check below, so a match means the
    // attachments are in place and usable.
    if (sceneWidth == width && sceneHeight == height) return true;
    gl.BindTexture(GL_TEXTURE_2D, sceneColor);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists, while the default minifying filter expects mipmaps. Linear filtering
    // also smooths the picture when UpscalePass stretches it.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.BindTexture(GL_TEXTURE_2D, sceneDepth);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                  GL_UNSIGNED_INT, nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, sceneDepth, 0);
    const GLenum color = GL_COLOR_ATTACHMENT0;
    gl.DrawBuffers(1, &color);
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Scaling is switched off in the settings, so later frames go straight to the target. The
        // zero size matches no request, as callers ask for at least 1 by 1, so another attempt
        // would set everything up again.
        settings.sceneScale = 1.0f;
        sceneWidth = sceneHeight = 0;
        return false;
    }
    sceneWidth = width;
    sceneHeight = height;
    return true;
}

// Renders the casters' depth as seen from the light and leaves the matching shadowMatrix for
// SetFrameUniforms. The list must already be sorted by batch. Its draws are not added to stats.
void GlRenderBackend::Impl::ShadowPass(const RenderList& list, const std::vector<const DrawItem*>& opaque) {
    const int size = std::max(256, settings.shadowMapSize);
    if (shadowSize != size) {
        if (!shadowFbo) gl.GenFramebuffers(1, &shadowFbo);
        if (!shadowTexture) gl.GenTextures(1, &shadowTexture);
        gl.BindTexture(GL_TEXTURE_2D, shadowTexture);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                      GL_UNSIGNED_INT, nullptr);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl.BindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
        const GLenum none = GL_NONE;
        // The framebuffer has depth only, so colour output and reading are switched off rather
        // than left pointing at an attachment that does not exist.
        gl.DrawBuffers(1, &none);
        gl.ReadBuffer(GL_NONE);
        if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Turns shadows off for the following frames too; shadowActive is still false here, so
            // this frame is lit without them.
            settings.shadows = false;
            return;
        }
        shadowSize = size;
    }

    // Fit the light's box around the part of the view frustum within shadowDistance.
    const glm::mat4 invView = glm::inverse(list.camera.view);
    const glm::mat4 invProj = glm::inverse(list.camera.projection);
    glm::vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the cube corner: i = 5 gives (1, -1, 1). Bit 4 selects the far
        // plane, so corners 0 to 3 are near and i + 4 is the far end of the same edge.
        const glm::vec4 ndc((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f, 1.0f);
        glm::vec4 v = invProj * ndc;
        // Undoes the perspective: after the inverse projection w is generally not 1, and the point
        // is in view space only once divided by it.
        v /= v.w;
        corners[i] = glm::vec3(v);
    }
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 n = corners[i], f = corners[i + 4];
        // Pulls each far corner in along its edge to shadowDistance. With near 1, far 101 and a
        // distance of 26, t = (26 - 1) / 100 = 0.25 and the corner lands at depth 26. A frustum
        // that ends sooner clamps to t = 1 and stays whole.
        const float span = std::abs(f.z - n.z);
        const float t =
            span > 0 ? std::clamp((settings.shadowDistance - std::abs(n.z)) / span, 0.0f, 1.0f) : 1.0f;
        corners[i + 4] = n + (f - n) * t;
    }
    glm::vec3 center(0.0f);
    for (glm::vec3& c : corners) {
        c = glm::vec3(invView * glm::vec4(c, 1.0f));
        center += c / 8.0f;
    }
    // A sphere around the corners keeps its size when the camera turns, unlike a tight box, so the
    // texel size stays steady. Rounding up, 41.3 to 42, also hides small float differences between
    // frames.
    float radius = 0.0f;
    for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - center));
    radius = std::ceil(radius);
    const glm::vec3 dir = glm::normalize(list.light.direction);
    // lookAt needs an up vector that is not parallel to the view direction, so a light within
    // about 8 degrees of vertical uses Z instead of Y.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The extra 60 units leave room for casters between the light and the visible part. With
    // radius 40 the eye sits 100 from the centre, the sphere spans depths 60 to 140, and the
    // projection below covers 1 to 200.
    glm::mat4 lightView = glm::lookAtLH(center - dir * (radius + 60.0f), center, up);
    // Snap the box to whole texels so the shadow does not shimmer as the camera moves.
    const float texel = 2.0f * radius / static_cast<float>(size);
    glm::vec4 origin = lightView * glm::vec4(center, 1.0f);
    const glm::vec2 snap = glm::floor(glm::vec2(origin) / texel) * texel - glm::vec2(origin);
    lightView = glm::translate(glm::mat4(1.0f), glm::vec3(snap, 0.0f)) * lightView;
    const glm::mat4 lightProj =
        glm::orthoLH_NO(-radius, radius, -radius, radius, 1.0f, 2.0f * radius + 120.0f);
    shadowMatrix = lightProj * lightView;

    gl.BindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    gl.Viewport(0, 0, size, size);
    gl.DepthMask(GL_TRUE);
    gl.Clear(GL_DEPTH_BUFFER_BIT);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    // Both sides of a surface cast, so open or thin meshes leave no holes in the shadow.
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, more on steep slopes, so that lit
    // surfaces do not shadow themselves through rounding.
    gl.PolygonOffset(1.5f, 3.0f);
    shadowProgram.Use();
    shadowProgram.Set("uViewProj", shadowMatrix);
    for (size_t i = 0; i < opaque.size();) {
        size_t j = i;
        instanceScratch.clear();
        for (; j < opaque.size() && SameBatch(*opaque[i], *opaque[j]); ++j)
            instanceScratch.push_back({opaque[j]->model, opaque[j]->tint});
        // One test serves the whole run, as its items share the material. A material without the
        // property casts.
        if (opaque[i]->material->GetFloat("CastShadows", 1.0f) > 0.5f)
            DrawInstanced(*opaque[i], instanceScratch.data(), instanceScratch.size());
        i = j;
    }
    gl.Disable(GL_POLYGON_OFFSET_FILL);
    shadowActive = true;
}

void GlRenderBackend::Impl::BackgroundPass(const RenderList& list, int width, int height) {
    // After the opaque meshes and on the far plane, so only the pixels they left empty pass the
    // depth test (the cleared depth): the same picture as drawing it first, with each pixel shaded
    // once, which a software rasteriser pays for in full.
    gl.Disable(GL_CULL_FACE);
    gl.DepthMask(GL_FALSE);
    // The translation is applied after the projection and adds 1 to clip z, which moves a quad at
    // z = 0 onto the far plane.
    const glm::mat4 farPlane = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, 1.0f)) *
                               glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height));
    DrawScreenQuad({0, 0}, {width, height}, {0, 0}, {1, 1}, TextureOrWhite(list.background), glm::vec4(1.0f),
                   0.0f, 1.0f, farPlane);
}

// Uploads the per-frame values to every mesh program up front, so MeshPass need only add material
// values. One list fits all the shaders because Set skips a uniform that a program lacks. The
// light direction must not be zero, or normalizing it yields NaN.
void GlRenderBackend::Impl::SetFrameUniforms(const RenderList& list) {
    const glm::mat4 viewProj = list.camera.projection * list.camera.view;
    const glm::vec3 lightDir = glm::normalize(list.light.direction);
    const GlProgram* programs = MeshPrograms();
    for (int kind = 0; kind < kMeshShaderKinds; ++kind) {
        const GlProgram& p = programs[kind];
        p.Use();
        p.Set("uViewProj", viewProj);
        p.Set("uShadowMatrix", shadowMatrix);
        p.Set("uCameraPos", list.camera.position);
        p.Set("uLightDir", lightDir);
        p.Set("uLightColor", list.light.color * list.light.intensity);
        p.Set("uAmbientSky", list.ambient);
        p.Set("uAmbientGround", list.groundAmbient);
        p.Set("uFogColor", list.fog.color);
        p.Set("uFogParams", glm::vec3(list.fog.start, list.fog.end, list.fog.enabled ? 1.0f : 0.0f));
        p.Set("uShadowEnabled", shadowActive ? 1.0f : 0.0f);
        p.Set("uShadowStrength", settings.shadowStrength);
        p.Set("uShadowMap", 1);
        p.Set("uMainTex", 0);
        p.Set("uGlitterTex", 0);
    }
    gl.ActiveTexture(GL_TEXTURE1);
    // Unit 1 gets a valid texture even without shadows, since the programs' shadow sampler still
    // points at it.
    gl.BindTexture(GL_TEXTURE_2D, shadowActive ? shadowTexture : whiteTexture);
    gl.ActiveTexture(GL_TEXTURE0);
}

// Walks the sorted list in runs of equal batches and issues one instanced draw per run, rebinding
// program and material only when they change. In the transparent list only neighbours merge, so
// the back-to-front order survives.
void GlRenderBackend::Impl::MeshPass(const RenderList&, std::vector<const DrawItem*>& items,
                                     bool transparent) {
    const Material* boundMaterial = nullptr;
    const Mesh* boundMesh = nullptr;
    GlShaderKind boundKind = GlShaderKind::Count;
    const GlProgram* programs = MeshPrograms();
    for (size_t i = 0; i < items.size();) {
        size_t j = i;
        instanceScratch.clear();
        for (; j < items.size() && SameBatch(*items[i], *items[j]); ++j)
            instanceScratch.push_back({items[j]->model, items[j]->tint});
        const DrawItem& first = *items[i];
        const GlShaderKind kind = ShaderKindOf(first.material->Shader());
        const GlProgram& program = programs[static_cast<int>(kind)];
        if (kind != boundKind) {
            program.Use();
            boundKind = kind;
            // Uniform values belong to a program, so after a switch the material has to be applied
            // again even if it is the same one.
            boundMaterial = nullptr;
        }
        // The mesh counts as well, because ApplyMaterial also uploads values taken from the mesh
        // bounds.
        if (first.material != boundMaterial || first.mesh != boundMesh) {
            ApplyMaterial(kind, program, *first.material, *first.mesh);
            boundMaterial = first.material;
            boundMesh = first.mesh;
        }
        if (first.material->doubleSided) {
            gl.Disable(GL_CULL_FACE);
        } else {
            gl.Enable(GL_CULL_FACE);
            gl.CullFace(GL_BACK);
        }
        if (transparent) {
            // Set for each run, since an additive material would otherwise leave its blend
            // function to the next one.
            if (first.material->blend == BlendMode::Additive)
                gl.BlendFunc(GL_SRC_ALPHA, GL_ONE);
            else
                gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        DrawInstanced(first, instanceScratch.data(), instanceScratch.size());
        // Five equal items add 5 to itemsDrawn but 1 each to drawCalls and instancedBatches.
        stats.itemsDrawn += static_cast<int>(instanceScratch.size());
        ++stats.drawCalls;
        if (instanceScratch.size() > 1) ++stats.instancedBatches;
        i = j;
    }
}

// Draws one submesh count times, for both ShadowPass and MeshPass; the caller has the program in
// use. No attribute pointers are set here, so the cached vertex array must already describe the
// mesh and instanceBuffer.
void GlRenderBackend::Impl::DrawInstanced(const DrawItem& first, const GlInstance* instances, size_t count) {
    const GlMesh& gpu = cache->Mesh(*first.mesh, frame);
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Respecifies the whole buffer for each batch, so the driver can hand out new storage instead
    // of waiting for earlier draws that still read the old one.
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(GlInstance)), instances,
                  GL_STREAM_DRAW);
    gl.BindVertexArray(gpu.vao);
    const SubMesh& sub = first.mesh->SubMeshes()[first.subMesh];
    // The index start is passed as a byte offset in a pointer: firstIndex 36 becomes 36 * 4 = 144.
    gl.DrawElementsInstanced(
        GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<size_t>(sub.firstIndex) * sizeof(uint32_t)),
        static_cast<GLsizei>(count));
}

}  // namespace wx
