// World text, screen text and screen quads.

#include "engine/render/gl/GlRendererImpl.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace wx {

// Draws the texts placed in the scene, in list order, with the blending that ScenePass has set up.
// Each text chooses its own depth test, so the test is turned on again at the end.
void GlRenderBackend::Impl::WorldTextPass(const RenderList& list) {
    if (list.worldTexts.empty()) return;
    const glm::mat4 viewProj = list.camera.projection * list.camera.view;
    const glm::mat4 invView = glm::inverse(list.camera.view);
    gl.Disable(GL_CULL_FACE);
    for (const WorldText& t : list.worldTexts) {
        if (!t.font || !t.layout || t.layout->quads.empty()) continue;
        glm::mat4 model = t.model;
        if (t.billboard) {
            // The column lengths of the model matrix are its scale along each axis; they are all
            // that is kept of its upper part when the text faces the camera.
            const glm::vec3 scale(glm::length(glm::vec3(t.model[0])), glm::length(glm::vec3(t.model[1])),
                                  glm::length(glm::vec3(t.model[2])));
            // The first three columns of the inverse view are the camera's axes in world space.
            // Using them as the text's axes drops its own rotation, while the last column keeps
            // its position.
            model = glm::mat4(invView[0] * scale.x, invView[1] * scale.y, invView[2] * scale.z, t.model[3]);
        }
        if (t.depthTest)
            gl.Enable(GL_DEPTH_TEST);
        else
            gl.Disable(GL_DEPTH_TEST);
        DrawTextQuads(*t.font, *t.layout, viewProj * model, t.color, t.outlineColor, t.outlineWidth);
    }
    gl.Enable(GL_DEPTH_TEST);
}

// Paints the screen items in list order without a depth test, so later ones cover earlier ones.
// Coordinates are pixels with the origin at the bottom left, and the caller must have the
// full-size target and viewport bound.
void GlRenderBackend::Impl::ScreenPass(const RenderList& list, int width, int height) {
    if (list.screen.empty()) return;
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const glm::mat4 ortho = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height));
    for (const ScreenItem& item : list.screen) {
        ++stats.screenItems;
        if (const auto* q = std::get_if<ScreenQuad>(&item)) {
            glm::mat4 mvp = ortho;
            if (q->rotation != 0.0f) {
                const glm::vec3 centre((q->min + q->max) * 0.5f, 0.0f);
                // The matrices apply from last to first: the quad's centre moves to the origin,
                // the quad turns there by an angle in radians, then it moves back.
                mvp = glm::translate(mvp, centre);
                mvp = glm::rotate(mvp, q->rotation, glm::vec3(0, 0, 1));
                mvp = glm::translate(mvp, -centre);
            }
            DrawScreenQuad(q->min, q->max, q->uvMin, q->uvMax, TextureOrWhite(q->texture), q->color,
                           q->cornerRadius, q->fill, mvp);
        } else if (const auto* t = std::get_if<ScreenText>(&item)) {
            if (!t->font || !t->layout || t->layout->quads.empty()) continue;
            const glm::mat4 mvp = ortho * glm::translate(glm::mat4(1.0f), glm::vec3(t->position, 0.0f));
            DrawTextQuads(*t->font, *t->layout, mvp, t->color, t->outlineColor, t->outlineWidth);
        }
    }
    gl.Enable(GL_DEPTH_TEST);
}

// Builds one vertex list for the whole layout and draws it in a single call. World and screen
// texts differ only in the matrix they pass; blending and depth state are the caller's. Without an
// atlas nothing is drawn.
void GlRenderBackend::Impl::DrawTextQuads(const FontAtlas& font, const TextLayoutResult& layout,
                                          const glm::mat4& mvp, const glm::vec4& color,
                                          const glm::vec4& outlineColor, float outlineWidth) {
    if (!font.AtlasTexture()) return;
    vertexScratch.clear();
    for (const GlyphQuad& q : layout.quads) {
        // Two triangles per glyph, so the two corners on the shared diagonal appear twice.
        const float corners[6][4] = {
            {q.min.x, q.min.y, q.uvMin.x, q.uvMin.y}, {q.max.x, q.min.y, q.uvMax.x, q.uvMin.y},
            {q.max.x, q.max.y, q.uvMax.x, q.uvMax.y}, {q.min.x, q.min.y, q.uvMin.x, q.uvMin.y},
            {q.max.x, q.max.y, q.uvMax.x, q.uvMax.y}, {q.min.x, q.max.y, q.uvMin.x, q.uvMax.y},
        };
        for (const auto& c : corners) {
            vertexScratch.insert(vertexScratch.end(),
                                 {c[0], c[1], c[2], c[3], q.color.r, q.color.g, q.color.b, q.color.a});
        }
    }
    textProgram.Use();
    textProgram.Set("uMvp", mvp);
    textProgram.Set("uAtlas", 0);
    textProgram.Set("uColor", color);
    textProgram.Set("uSdf", font.IsSdf() ? 1.0f : 0.0f);
    // Keeps the division below finite when the font reports no spread.
    const float spread = std::max(font.SdfSpread(), 1e-4f);
    // Turns the outline width into a distance-field threshold, where 0.5 is the glyph's own edge.
    // With a spread of 8, a width of 4 gives 0.5 - 0.25 = 0.25; a width of 8 would give 0 and is
    // held at 0.04. Without a visible outline both edges coincide.
    const float edge =
        outlineWidth > 0 && outlineColor.a > 0 ? std::max(0.04f, 0.5f - 0.5f * outlineWidth / spread) : 0.5f;
    textProgram.Set("uOutlineEdge", edge);
    textProgram.Set("uOutlineColor", outlineColor);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, cache->Texture(*font.AtlasTexture(), frame));
    gl.BindVertexArray(textVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, textVbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexScratch.size() * sizeof(float)),
                  vertexScratch.data(), GL_STREAM_DRAW);
    // Each vertex has 8 floats: position, texture coordinates and colour. Three glyphs make 144
    // floats, hence 18 vertices.
    gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertexScratch.size() / 8));
    ++stats.drawCalls;
    stats.textGlyphs += static_cast<int>(layout.quads.size());
}

// Draws one rectangle, for the background, the upscaled scene and the screen items alike. Depth,
// culling and blend state are left as the caller set them.
void GlRenderBackend::Impl::DrawScreenQuad(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvMin,
                                           const glm::vec2& uvMax, GLuint texture, const glm::vec4& color,
                                           float radius, float fill, const glm::mat4& mvp) {
    // The last two floats of each vertex give its offset from the quad's centre, which goes with
    // uHalfSize and uRadius to describe the rounded corners.
    const glm::vec2 half = (max - min) * 0.5f;
    const float v[6][6] = {
        {min.x, min.y, uvMin.x, uvMin.y, -half.x, -half.y},
        {max.x, min.y, uvMax.x, uvMin.y, half.x, -half.y},
        {max.x, max.y, uvMax.x, uvMax.y, half.x, half.y},
        {min.x, min.y, uvMin.x, uvMin.y, -half.x, -half.y},
        {max.x, max.y, uvMax.x, uvMax.y, half.x, half.y},
        {min.x, max.y, uvMin.x, uvMax.y, -half.x, half.y},
    };
    // A corner cannot exceed half the shorter side: radius 30 on a 100 by 20 quad becomes 10.
    const float corner = std::min(radius, std::min(std::abs(half.x), std::abs(half.y)));
    // Picks the shader variant from two independent choices. Comparing with whiteTexture works
    // because callers replace an absent texture with it, and such a quad needs no texture.
    const GlProgram& program = screenPrograms[(texture == whiteTexture ? kScreenUntextured : 0) |
                                              (corner > 0.0f ? 0 : kScreenSquare)];
    program.Use();
    program.Set("uMvp", mvp);
    program.Set("uTex", 0);
    program.Set("uColor", color);
    program.Set("uHalfSize", glm::abs(half));
    program.Set("uRadius", corner);
    program.Set("uFill", std::clamp(fill, 0.0f, 1.0f));
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.BindVertexArray(screenVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, screenVbo);
    gl.BufferData(GL_ARRAY_BUFFER, sizeof(v), v, GL_STREAM_DRAW);
    gl.DrawArrays(GL_TRIANGLES, 0, 6);
    ++stats.drawCalls;
}

}  // namespace wx
