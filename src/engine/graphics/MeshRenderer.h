#pragma once

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace wx {

/// Draws a mesh with one material per submesh (the last material serves any further submeshes).
/// Materials start shared; the first write through GetMaterial gives this renderer its own copy.
class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    bool castsShadows = true;
    /// Multiplies every submesh's colour as drawn; alpha < 1 draws it see-through.
    glm::vec4 tint{1.0f};

    /// Shares `material` at slot `index` (the list grows as needed).
    void SetSharedMaterial(std::shared_ptr<Material> material, size_t index = 0);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _materials; }
    /// Replaces the whole list (shared, as given).
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// This renderer's own instance of slot `index`, made on first call; nullptr for an empty slot.
    Material* GetMaterial(size_t index = 0);
    size_t MaterialCount() const { return _materials.size(); }
    /// The material that draws submesh `subMesh`.
    const Material* MaterialFor(size_t subMesh) const;

    /// World-space bounds of the mesh (empty without a mesh).
    Bounds WorldBounds() const;

private:
    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<bool> _own;  // slot holds this renderer's instance
};

}  // namespace wx
