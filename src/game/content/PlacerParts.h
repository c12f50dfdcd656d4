#pragma once
// Building blocks the level placers share.

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/vec3.hpp>

#include <memory>

namespace wx {

struct PlaceContext;
struct LevelObject;
class SceneObject;
class Transform;
class BoxCollider;

/// An object for a placed level object: under the level's root, at its position and rotation.
SceneObject& PlacedRoot(PlaceContext& c, const LevelObject& o, const char* name);
/// A placed root with a trigger volume of the object's size standing on the ground (when it has a
/// size and `withVolume`).
SceneObject& StationRoot(PlaceContext& c, const LevelObject& o, const char* name, bool withVolume = true);
/// A trigger box of `size` whose bottom is `bottom` above the object's origin.
BoxCollider& TriggerVolume(SceneObject& s, const glm::vec3& size, float bottom = 0.0f);
/// A child drawing `mesh` at `at`, scaled by `scale`.
SceneObject& Part(PlaceContext& c, Transform* parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m,
                  const glm::vec3& at, const glm::vec3& scale, const char* name = "Part");

}  // namespace wx
