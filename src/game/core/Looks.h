#pragma once
// Shared look helpers for scenes built in code: colours, flat materials, mesh objects, and the
// meshes every level reuses (made once, shared by all renderers).

#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace wx {

class SceneObject;
class Scene;
class Transform;

/// 0xRRGGBB → colour.
/// A lit material of one colour.
std::shared_ptr<Material> SolidMaterial(const glm::vec4& color);
/// A child (or root) object drawing `mesh` with `material`.
SceneObject& AddMeshObject(Scene& scene, const std::string& name, std::shared_ptr<Mesh> mesh,
                           std::shared_ptr<Material> material, const glm::vec3& localPosition,
                           Transform* parent = nullptr);

/// The meshes levels share.
struct SharedMeshes {
    std::shared_ptr<Mesh> unitBox;      ///< 1 × 1 × 1
    std::shared_ptr<Mesh> candle;       ///< lying candle: radius 1 about X, kCandleMeshLength long
    std::shared_ptr<Mesh> sphere;       ///< radius 0.5
    std::shared_ptr<Mesh> capsuleBody;  ///< rounded cylinder, radius 0.5, 1 long, about Y
};
const SharedMeshes& Meshes();

/// A candle shape for the doors and the candle items: "round", "star", "heart", "hexagon",
/// "square" or "triangle", lying along X with the candle mesh's length and about its radius.
/// Unknown ids give the round candle.
std::shared_ptr<Mesh> CandleShape(const std::string& id);
/// What a shape door marks on the body of that shape so it shows from above and behind, not only
/// on the end caps: small copies of the outline standing out along it on all four sides, in the
/// body's own space. nullptr for the round candle and unknown ids.
std::shared_ptr<Mesh> CandleShapeMarks(const std::string& id);

/// Local length of the candle mesh. A candle's x scale is its diameter, so it rolls like a wheel
/// of that diameter; its y and z scales are its radius.
constexpr float kCandleMeshLength = 8.0f / 3.0f;

}  // namespace wx
