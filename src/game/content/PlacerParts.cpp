/*
 * Turns level objects into scene objects: StationRoot builds on PlacedRoot and TriggerVolume, and
 * the placers then hang the visible pieces under the result with Part.
 */
#include "game/content/PlacerParts.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/content/LevelFile.h"
#include "game/content/PlaceContext.h"
#include "game/core/Looks.h"

namespace wx {

SceneObject& PlacedRoot(PlaceContext& c, const LevelObject& o, const char* name) {
    SceneObject& s = c.scene.Create(name, c.root);
    s.GetTransform().localPosition = o.position;
    s.GetTransform().SetLocalEulerAngles(o.rotation);
    return s;
}

// The centre is lifted by half the height above `bottom`: a height of 1.5 with bottom -0.5 gives
// centre 0.25, spanning -0.5 to 1.0.
BoxCollider& TriggerVolume(SceneObject& s, const glm::vec3& size, float bottom) {
    auto& v = s.AddComponent<BoxCollider>();
    v.isTrigger = true;
    v.center = {0, bottom + size.y / 2, 0};
    v.size = size;
    return v;
}

SceneObject& Part(PlaceContext& c, Transform* parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m,
                  const glm::vec3& at, const glm::vec3& scale, const char* name) {
    SceneObject& b = AddMeshObject(c.scene, name, std::move(mesh), std::move(m), at, parent);
    b.GetTransform().localScale = scale;
    return b;
}

SceneObject& StationRoot(PlaceContext& c, const LevelObject& o, const char* name, bool withVolume) {
    SceneObject& s = PlacedRoot(c, o, name);
    // Without a size the root is still returned, just with no volume.
    if (withVolume && o.size) TriggerVolume(s, *o.size);
    return s;
}

}  // namespace wx
