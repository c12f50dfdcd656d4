/*
 * Builds the looks of warning bands and flames, and makes the flames flicker. A band is a dark box
 * with one mesh of slanted bars over it; a flame is two nested tongues, the outer one carrying the
 * flicker. Materials and the tongue mesh are made on first use and kept, and bar meshes are cached
 * by size and axis, so repeated calls reuse them. The flicker then works out glow and height each
 * frame from the clock.
 */
#include "game/content/HazardLooks.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/Material.h"
#include "game/content/PlaceContext.h"
#include "game/content/PlacerParts.h"
#include "game/core/Looks.h"

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace wx {

namespace {

// The yellow bars of a band, one mesh: parallelograms at a pitch of about twice the band's width.
std::shared_ptr<Mesh> StripeBars(float length, float width, float depth, Axis axis) {
    static std::map<std::tuple<float, float, float, int>, std::shared_ptr<Mesh>> made;
    auto& mesh = made[{length, width, depth, static_cast<int>(axis)}];
    if (mesh) return mesh;
    // A band 4 long and 0.5 wide gets 4 / 0.8 = 5 bars at a pitch of 0.8. The minimum of 1 keeps a
    // very short band from dividing by zero; the width must be above 0.
    const int count = std::max(1, static_cast<int>(std::round(length / (width * 1.6f))));
    const float pitch = length / static_cast<float>(count);
    // Bar and slant each take at most half the pitch, so a bar never leaves its own cell: 0.4 and
    // 0.3 out of 0.8 in that band.
    const float bar = pitch * 0.5f, slant = std::min(width * 0.6f, pitch * 0.5f);
    std::vector<Vertex> v;
    std::vector<uint32_t> idx;
    for (int k = 0; k < count; ++k) {
        const float x0 = -length / 2 + pitch * static_cast<float>(k) + (pitch - bar - slant) / 2;
        const std::vector<glm::vec2> outline = {
            {x0, -width / 2}, {x0 + bar, -width / 2}, {x0 + bar + slant, width / 2}, {x0 + slant, width / 2}};
        const Mesh one = MeshBuilder::Prism(outline, depth, axis);
        // Each prism's indices count from its own first vertex, so they move up by the number
        // already stored; take that number before the insert.
        const auto base = static_cast<uint32_t>(v.size());
        v.insert(v.end(), one.Vertices().begin(), one.Vertices().end());
        for (uint32_t i : one.Indices()) idx.push_back(base + i);
    }
    mesh = std::make_shared<Mesh>();
    mesh->Set(std::move(v), std::move(idx));
    return mesh;
}

// Depth goes along the axis, length and width along the other two: 4, 0.5 and 0.1 with Axis::Y
// give {4, 0.1, 0.5}.
glm::vec3 BoxSize(float length, float width, float depth, Axis axis) {
    switch (axis) {
        case Axis::X:
            return {depth, width, length};
        case Axis::Y:
            return {length, depth, width};
        case Axis::Z:
            return {length, width, depth};
    }
    return {length, width, depth};
}

}  // namespace

SceneObject& WarningStripes(PlaceContext& c, Transform* parent, const glm::vec3& at, float length,
                            float width, float depth, Axis axis, const char* name) {
    static const auto black = SolidMaterial(Rgb(0x242028));
    static const auto yellow = [] {
        auto m = SolidMaterial(Rgb(0xffcc1a));
        m->SetColor("EmissionColor", Rgb(0xffcc1a, 0.15f));
        return m;
    }();
    SceneObject& band = c.scene.Create(name, parent);
    band.GetTransform().localPosition = at;
    Part(c, &band.GetTransform(), Meshes().unitBox, black, {0, 0, 0}, BoxSize(length, width, depth, axis),
         "Black");
    // The bars stand a hair proud of the black so they never flicker against it.
    AddMeshObject(c.scene, "Bars", StripeBars(length, width, depth + 0.01f, axis), yellow, {0, 0, 0},
                  &band.GetTransform());
    return band;
}

SceneObject& FlameTongue(PlaceContext& c, Transform* parent, const glm::vec3& at, float height, float phase) {
    static const auto flame = [] {
        auto m = SolidMaterial(Rgb(0xff8a1f));
        m->SetColor("EmissionColor", Rgb(0xff5a00, 1.0f));
        return m;
    }();
    static const auto core = [] {
        auto m = SolidMaterial(Rgb(0xffe066));
        m->SetColor("EmissionColor", Rgb(0xffd23f, 1.0f));
        return m;
    }();
    // The outline stands on y 0 and ends at y 1, so the height scale is the flame's height and
    // stretching grows it from the base.
    static const auto tongue = std::make_shared<Mesh>(
        MeshBuilder::Prism(std::vector<glm::vec2>{{0, 1},
                                                  {-0.22f, 0.45f},
                                                  {-0.32f, 0.12f},
                                                  {-0.18f, 0},
                                                  {0.18f, 0},
                                                  {0.32f, 0.12f},
                                                  {0.22f, 0.45f}},
                           0.3f, Axis::Z));
    SceneObject& outer = AddMeshObject(c.scene, "Flame", tongue, flame, at, parent);
    outer.GetTransform().localScale = {height * 0.8f, height, height};
    SceneObject& inner =
        AddMeshObject(c.scene, "FlameCore", tongue, core, {0, 0.02f, -0.1f}, &outer.GetTransform());
    // As a child the core stretches with the outer flame, but its own glow stays steady, since the
    // flicker works on the outer renderer alone.
    inner.GetTransform().localScale = {0.55f, 0.6f, 1.2f};
    auto& f = outer.AddComponent<Flicker>();
    f.phase = phase;
    f.stretch = 0.22f;
    f.glowLow = 0.7f;
    return outer;
}

void Flicker::OnStart() {
    // Updates multiply this stored scale, so the stretch never adds up from frame to frame; the
    // object's scale must be set before start.
    baseScale = GetTransform().localScale;
}

// The wave stays between 0 and 1, which keeps the glow between its two limits. With a stretch of
// 0.22 the height varies by up to 11% either way, while the width moves about a third as far in
// the opposite sense.
void Flicker::OnUpdate() {
    const float t = static_cast<float>(GetEngine().GetTime().time) * rate + phase;
    // Two waves out of step, so it never looks like a metronome.
    const float w = 0.5f + 0.3f * std::sin(t) + 0.2f * std::sin(t * 2.37f + 1.3f);
    if (auto* r = GetComponent<MeshRenderer>())
        if (Material* m = r->GetMaterial()) {
            glm::vec4 e = m->GetColor("EmissionColor", glm::vec4(0.0f));
            e.a = glowLow + (glowHigh - glowLow) * w;
            m->SetColor("EmissionColor", e);
        }
    if (stretch > 0.0f)
        GetTransform().localScale =
            baseScale * glm::vec3(1.0f - stretch * 0.3f * (w - 0.5f), 1.0f + stretch * (w - 0.5f), 1.0f);
}

}  // namespace wx
