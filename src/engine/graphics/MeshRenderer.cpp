/*
 * Keeps a renderer's material slots, where _own runs parallel to _materials and marks the slots
 * already cloned, so both setters keep the lengths equal and clear the mark.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/core/SceneObject.h"

namespace wx {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material, size_t index) {
    if (_materials.size() <= index) {
        _materials.resize(index + 1);
        _own.resize(index + 1, false);
    }
    _materials[index] = std::move(material);
    _own[index] = false;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _own.assign(_materials.size(), false);
}

Material* MeshRenderer::GetMaterial(size_t index) {
    if (index >= _materials.size() || !_materials[index]) return nullptr;
    if (!_own[index]) {
        // The clone takes the shared material's place in the slot, so MaterialFor returns it from
        // then on.
        _materials[index] = _materials[index]->Clone();
        _own[index] = true;
    }
    return _materials[index].get();
}

const Material* MeshRenderer::MaterialFor(size_t subMesh) const {
    if (_materials.empty()) return nullptr;
    // With 2 materials, submesh 5 gives min(5, 1) = slot 1; the empty check keeps size() - 1 from
    // wrapping.
    return _materials[std::min(subMesh, _materials.size() - 1)].get();
}

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh) return {};
    return mesh->LocalBounds().Transformed(Object().GetTransform().LocalToWorld());
}

}  // namespace wx
