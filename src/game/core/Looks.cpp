#include "game/core/Looks.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Outlines.h"

#include <map>

namespace wx {

std::shared_ptr<Material> SolidMaterial(const glm::vec4& color) {
    auto m = std::make_shared<Material>("Standard");
    m->SetColor("MainColor", color);
    return m;
}

SceneObject& AddMeshObject(Scene& scene, const std::string& name, std::shared_ptr<Mesh> mesh,
                           std::shared_ptr<Material> material, const glm::vec3& localPosition, Transform* parent) {
    SceneObject& o = scene.Create(name, parent);
    o.GetTransform().localPosition = localPosition;
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.SetSharedMaterial(std::move(material));
    return o;
}

const SharedMeshes& Meshes() {
    static const SharedMeshes meshes = [] {
        SharedMeshes m;
        m.unitBox = std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 1}));
        m.candle = std::make_shared<Mesh>(MeshBuilder::Cylinder(
            {.radius = 1.0f, .length = kCandleMeshLength, .segments = 28, .lengthSegments = 8, .axis = Axis::X,
             .caps = true, .bevel = 0.12f}));
        m.sphere = std::make_shared<Mesh>(MeshBuilder::Sphere(0.5f, 20, 14));
        m.capsuleBody = std::make_shared<Mesh>(MeshBuilder::Cylinder(
            {.radius = 0.5f, .length = 1.0f, .segments = 20, .lengthSegments = 1, .axis = Axis::Y, .caps = true,
             .bevel = 0.2f}));
        return m;
    }();
    return meshes;
}

std::shared_ptr<Mesh> CandleShape(const std::string& id) {
    static const std::map<std::string, std::shared_ptr<Mesh>> shapes = [] {
        std::map<std::string, std::shared_ptr<Mesh>> m;
        auto prism = [](const std::vector<glm::vec2>& outline) {
            return std::make_shared<Mesh>(MeshBuilder::Prism(outline, kCandleMeshLength, Axis::X));
        };
        m["star"] = prism(Outlines::Star(5, 1.15f, 0.55f));
        m["heart"] = prism(Outlines::Heart(2.1f));
        m["hexagon"] = prism(Outlines::RegularPolygon(6, 1.05f));
        m["square"] = prism(Outlines::RegularPolygon(4, 1.2f));
        m["triangle"] = prism(Outlines::RegularPolygon(3, 1.3f));
        return m;
    }();
    const auto it = shapes.find(id);
    return it != shapes.end() ? it->second : Meshes().candle;
}

}  // namespace wx
