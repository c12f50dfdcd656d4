/*
 * Turns asset ids into shared meshes and textures. Named entries sit in function-local static
 * maps, built whole on the first call, while numbered ones are made one by one as their ids turn
 * up and kept for the rest of the run. A lookup tries the named map first; GlitterTexture and
 * CandleMesh then ask GeneratedIndex for a number, and what is left falls back to a default, so
 * callers get a usable asset for an unknown id. Because the pointers are shared, changing a
 * returned mesh or texture changes it for its other users too.
 */
#include "game/core/AssetCatalog.h"

#include "engine/render/MeshBuilder.h"
#include "engine/render/Outlines.h"
#include "engine/render/ProceduralTextures.h"
#include "game/core/GeneratedLooks.h"
#include "game/core/Looks.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <map>
#include <numbers>
#include <vector>

namespace wx {

namespace {

// A crescent: the outer circle's left side, then back along a smaller circle shifted right.
std::vector<glm::vec2> CrescentOutline(float outerRadius, float innerRadius, float shift, int segments) {
    // The circles cross at (x, ±y), the crescent's tips; shift must not be zero. For the moon's
    // 1.15, 0.95 and 0.5 this gives x = 0.67 and y ≈ 0.93, so the outer arc runs from about 54°
    // through 180° to 306°.
    const float x = (outerRadius * outerRadius - innerRadius * innerRadius + shift * shift) / (2.0f * shift);
    // Held at zero so that rounding, or circles that do not cross, cannot put a negative number
    // under the root and spread NaN through the outline.
    const float y = std::sqrt(std::max(outerRadius * outerRadius - x * x, 0.0f));
    const float outerFrom = std::atan2(y, x);
    const float outerTo = 2.0f * std::numbers::pi_v<float> - outerFrom;
    const float innerFrom = 2.0f * std::numbers::pi_v<float> - std::atan2(y, x - shift);
    const float innerTo = std::atan2(y, x - shift);
    std::vector<glm::vec2> outline;
    for (int i = 0; i <= segments; ++i) {
        const float a =
            outerFrom + (outerTo - outerFrom) * static_cast<float>(i) / static_cast<float>(segments);
        outline.emplace_back(outerRadius * std::cos(a), outerRadius * std::sin(a));
    }
    // Both ends are skipped because the outer arc has already placed the two tips; repeating them
    // would give the outline zero-length edges. With 24 segments the outline has 25 + 23 = 48
    // points.
    for (int i = 1; i < segments; ++i) {
        const float a =
            innerFrom + (innerTo - innerFrom) * static_cast<float>(i) / static_cast<float>(segments);
        outline.emplace_back(shift + innerRadius * std::cos(a), innerRadius * std::sin(a));
    }
    return outline;
}

std::shared_ptr<Mesh> Band(float radius, float width) {
    CylinderDesc band;
    band.radius = radius;
    band.length = width;
    band.segments = 32;
    band.axis = Axis::X;
    return std::make_shared<Mesh>(MeshBuilder::Cylinder(band));
}

// The narrow band with two loops and a knot on top.
std::shared_ptr<Mesh> Bow() {
    // Band makes a new mesh on each call, so the loops and knot added here do not show up on the
    // satin ribbon.
    auto bow = Band(1.06f, 0.3f);
    const Mesh ball = MeshBuilder::Sphere(1.0f, 16, 10);
    for (float side : {-1.0f, 1.0f}) {
        glm::mat4 loop = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 1.22f, 0.36f * side));
        // The sign of side mirrors the tilt, so the outer ends of both loops droop. Scaling comes
        // last in the product and thus acts first, squashing the ball along its own axes before it
        // is tilted and moved.
        loop = glm::rotate(loop, 0.5f * side, glm::vec3(1.0f, 0.0f, 0.0f));
        bow->AppendSubMesh(ball, glm::scale(loop, glm::vec3(0.14f, 0.22f, 0.34f)));
    }
    bow->AppendSubMesh(ball, glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 1.12f, 0.0f)),
                                        glm::vec3(0.17f, 0.17f, 0.17f)));
    bow->MergeSubMeshes();
    return bow;
}

}  // namespace

std::shared_ptr<Texture> GlitterTexture(const std::string& id) {
    static const std::map<std::string, std::shared_ptr<Texture>> patterns = [] {
        std::map<std::string, std::shared_ptr<Texture>> m;
        m["tex_glitter_sparkle"] = ProceduralTextures::Glitter(128, 220, Rgb(0xffffff), 7);
        m["tex_glitter_stars"] = ProceduralTextures::Glitter(128, 120, Rgb(0xffe066), 11);
        m["tex_glitter_hearts"] = ProceduralTextures::Glitter(128, 160, Rgb(0xff7eb6), 13);
        m["tex_glitter_confetti"] = ProceduralTextures::Glitter(128, 260, Rgb(0x9bf6ff), 17);
        m["tex_glitter_snowflakes"] = ProceduralTextures::Glitter(128, 180, Rgb(0xcfe8ff), 19);
        m["tex_glitter_gold_dust"] = ProceduralTextures::Glitter(128, 320, Rgb(0xffc94a), 23);
        return m;
    }();
    if (const auto it = patterns.find(id); it != patterns.end()) return it->second;
    // Ids that differ just in leading zeros, such as gen_7 and gen_07, parse to the same number
    // and share one texture.
    if (const auto n = GeneratedIndex(id, "tex_glitter_")) {
        static std::map<int, std::shared_ptr<Texture>> generated;
        // A reference into the map: the slot is null the first time a number is asked for, and
        // filling it through the reference is what caches the texture.
        auto& texture = generated[*n];
        if (!texture) {
            const GeneratedGlitterLook look = GlitterLookFor(*n);
            texture = ProceduralTextures::Glitter(128, look.density, Rgb(look.light), look.seed);
        }
        return texture;
    }
    return patterns.at("tex_glitter_sparkle");
}

std::shared_ptr<Mesh> CandleMesh(const std::string& id) {
    // Item shapes the doors never use; every other shape comes from the shared set.
    static const std::map<std::string, std::shared_ptr<Mesh>> itemShapes = [] {
        std::map<std::string, std::shared_ptr<Mesh>> m;
        auto prism = [](const std::vector<glm::vec2>& outline) {
            return std::make_shared<Mesh>(MeshBuilder::Prism(outline, kCandleMeshLength, Axis::X));
        };
        m["twist"] = prism(Outlines::Star(12, 1.08f, 0.86f));
        m["moon"] = prism(CrescentOutline(1.15f, 0.95f, 0.5f, 24));
        return m;
    }();
    const std::string prefix = "mesh_candle_";
    // Item ids and bare shape names meet here: "mesh_candle_star" and "star" both become "star".
    const std::string shape = id.rfind(prefix, 0) == 0 ? id.substr(prefix.size()) : id;
    if (const auto it = itemShapes.find(shape); it != itemShapes.end()) return it->second;
    if (const auto n = GeneratedIndex(shape, "")) {
        static std::map<int, std::shared_ptr<Mesh>> generated;
        auto& mesh = generated[*n];
        if (!mesh) {
            // For number 4 the look has 7 tips and an inner ratio of 0.68, so the corners lie at
            // 1.1 × 0.68 ≈ 0.75.
            const GeneratedCandleLook look = CandleLookFor(*n);
            mesh = std::make_shared<Mesh>(MeshBuilder::Prism(
                Outlines::Star(look.points, 1.1f, 1.1f * look.inner), kCandleMeshLength, Axis::X));
        }
        return mesh;
    }
    // "round" has no outline of its own; CandleShape answers it, like an unknown name, with the
    // plain cylinder.
    return CandleShape(shape == "pillar" ? "round" : shape);
}

std::shared_ptr<Mesh> RibbonMesh(const std::string& id) {
    static const std::map<std::string, std::shared_ptr<Mesh>> ribbons = [] {
        std::map<std::string, std::shared_ptr<Mesh>> m;
        m["mesh_ribbon_bow"] = Bow();
        m["mesh_ribbon_satin"] = Band(1.06f, 0.55f);
        // A scalloped edge standing just proud of the wax.
        m["mesh_ribbon_lace"] =
            std::make_shared<Mesh>(MeshBuilder::Prism(Outlines::Star(28, 1.16f, 1.05f), 0.34f, Axis::X));
        return m;
    }();
    const auto it = ribbons.find(id);
    return it != ribbons.end() ? it->second : ribbons.at("mesh_ribbon_bow");
}

}  // namespace wx
