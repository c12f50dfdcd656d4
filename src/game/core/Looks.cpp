/*
 * Supplies the basic looks that scene code is built from: plain coloured materials, objects with a
 * mesh renderer, and shared primitive and candle meshes. The candle shapes and their raised marks
 * come from the same outline table, so a name known to one is known to the other. Each mesh set is
 * built on first use and then handed out by shared pointer, which means an edit to one of these
 * meshes reaches the other objects that use it.
 */
#include "game/core/Looks.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Outlines.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

namespace wx {

std::shared_ptr<Material> SolidMaterial(const glm::vec4& color) {
    auto m = std::make_shared<Material>("Standard");
    m->SetColor("MainColor", color);
    return m;
}

// The position is relative to the parent. The result is a reference to the object the scene
// created, so callers can go on to add components or change its transform.
SceneObject& AddMeshObject(Scene& scene, const std::string& name, std::shared_ptr<Mesh> mesh,
                           std::shared_ptr<Material> material, const glm::vec3& localPosition,
                           Transform* parent) {
    SceneObject& o = scene.Create(name, parent);
    o.GetTransform().localPosition = localPosition;
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.SetSharedMaterial(std::move(material));
    return o;
}

// The box, sphere and capsule body measure one unit across, so an object's scale is directly its
// size. The candle differs: its radius is 1, so scaling it sets the radius.
const SharedMeshes& Meshes() {
    static const SharedMeshes meshes = [] {
        SharedMeshes m;
        m.unitBox = std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 1}));
        m.candle = std::make_shared<Mesh>(MeshBuilder::Cylinder({.radius = 1.0f,
                                                                 .length = kCandleMeshLength,
                                                                 .segments = 28,
                                                                 .lengthSegments = 8,
                                                                 .axis = Axis::X,
                                                                 .caps = true,
                                                                 .bevel = 0.12f}));
        m.sphere = std::make_shared<Mesh>(MeshBuilder::Sphere(0.5f, 20, 14));
        m.capsuleBody = std::make_shared<Mesh>(MeshBuilder::Cylinder({.radius = 0.5f,
                                                                      .length = 1.0f,
                                                                      .segments = 20,
                                                                      .lengthSegments = 1,
                                                                      .axis = Axis::Y,
                                                                      .caps = true,
                                                                      .bevel = 0.2f}));
        return m;
    }();
    return meshes;
}

namespace {

const std::map<std::string, std::vector<glm::vec2>>& ShapeOutlines() {
    static const std::map<std::string, std::vector<glm::vec2>> outlines = {
        {"star", Outlines::Star(5, 1.15f, 0.55f)},       {"heart", Outlines::Heart(2.1f)},
        {"hexagon", Outlines::RegularPolygon(6, 1.05f)}, {"square", Outlines::RegularPolygon(4, 1.2f)},
        {"triangle", Outlines::RegularPolygon(3, 1.3f)},
    };
    return outlines;
}

// Small copies of the outline standing out of the body of that shape, in rows along it a quarter
// turn apart around its axis, so one row faces up however the candle lies.
Mesh Marks(const std::vector<glm::vec2>& outline) {
    std::vector<Vertex> v;
    std::vector<uint32_t> idx;
    std::vector<glm::vec2> small;
    for (const glm::vec2& p : outline) small.push_back(p * 0.36f);
    // The emblem is extruded along Y so that its flat face points outwards from the top side; the
    // turn below carries that face to the other sides.
    const Mesh emblem = MeshBuilder::Prism(small, 0.24f, Axis::Y);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const float a = glm::radians(90.0f * static_cast<float>(quarter));
        // Outward direction in the cross-section (outline x → Z, y → Y) and how far the body reaches there.
        const glm::vec2 dir{-std::sin(a), std::cos(a)};
        // The reach is the outline's greatest extent along dir, found from its corners. It differs
        // from side to side on shapes such as the triangle, so it is worked out again for each
        // quarter.
        float reach = 0.0f;
        for (const glm::vec2& p : outline) reach = std::max(reach, glm::dot(p, dir));
        // Up (+Y) turned about X onto this side; the emblem is sunk a little into the body.
        const glm::mat3 turn = glm::mat3(glm::rotate(glm::mat4(1.0f), a, glm::vec3(1, 0, 0)));
        for (float x : {-0.85f, 0.0f, 0.85f}) {
            // The emblem's indices count from 0, so each of the 12 copies adds the number of
            // vertices already stored. It must be read before the copy's own vertices go in, or
            // its triangles would point past them.
            const auto base = static_cast<uint32_t>(v.size());
            for (Vertex e : emblem.Vertices()) {
                // Shifting before turning lets one upward offset serve all four sides, and the
                // turn about X leaves the place along the candle alone. With a reach of 1.0 the
                // emblem's origin sits at 0.97. Normals take just the turn, which keeps their
                // length.
                e.position = turn * (e.position + glm::vec3(x, reach * 0.95f + 0.02f, 0));
                e.normal = turn * e.normal;
                v.push_back(e);
            }
            for (uint32_t i : emblem.Indices()) idx.push_back(base + i);
        }
    }
    Mesh out;
    out.Set(std::move(v), std::move(idx));
    return out;
}

}  // namespace

std::shared_ptr<Mesh> CandleShape(const std::string& id) {
    static const std::map<std::string, std::shared_ptr<Mesh>> shapes = [] {
        std::map<std::string, std::shared_ptr<Mesh>> m;
        for (const auto& [name, outline] : ShapeOutlines())
            m[name] = std::make_shared<Mesh>(MeshBuilder::Prism(outline, kCandleMeshLength, Axis::X));
        return m;
    }();
    const auto it = shapes.find(id);
    // Names without an outline, "round" among them, get the shared cylinder.
    return it != shapes.end() ? it->second : Meshes().candle;
}

// Unlike CandleShape this has no fallback: a name without an outline gives null, so the caller
// must check before using the result.
std::shared_ptr<Mesh> CandleShapeMarks(const std::string& id) {
    static const std::map<std::string, std::shared_ptr<Mesh>> marks = [] {
        std::map<std::string, std::shared_ptr<Mesh>> m;
        for (const auto& [name, outline] : ShapeOutlines()) m[name] = std::make_shared<Mesh>(Marks(outline));
        return m;
    }();
    const auto it = marks.find(id);
    return it != marks.end() ? it->second : nullptr;
}

}  // namespace wx
