#pragma once
// Cutting a scene object: the cut is asked for now and answered on the main thread during the
// update of the next frame (always that frame, so runs stay deterministic). The original object
// keeps one piece; a new object at the same pose gets the other, with copies of the original's
// transform, rigid body, colliders, renderer and Sliceable (other components through a copier the
// caller gives). Both renderers end with the cut-surface material, which draws the cap submesh,
// and box colliders are fitted to the new meshes.

#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <functional>
#include <memory>

#include <glm/glm.hpp>

namespace wx {

class SceneObject;
class MeshRenderer;
class Mesh;

enum class SliceStatus {
    Cut,
    NotCut,      ///< the plane missed or only touched the mesh, or the object has no mesh renderer
    TargetGone,  ///< the object was destroyed before the answer
};

enum class SliceSide { Positive, Negative };

/// What a cut made. Pointers are valid during the callback; keep handles or Refs beyond it.
struct SliceOutcome {
    SliceStatus status = SliceStatus::NotCut;
    int sliceNumber = 0;
    SceneObject* positive = nullptr;  ///< the object holding the piece on the normal's side
    SceneObject* negative = nullptr;
    MeshRenderer* positiveRenderer = nullptr;
    MeshRenderer* negativeRenderer = nullptr;
    double positiveVolume = 0.0;  ///< world units cubed, of the sliced mesh
    double negativeVolume = 0.0;

    bool Cut() const { return status == SliceStatus::Cut; }
};

using SliceCallback = std::function<void(const SliceOutcome&)>;
/// Copies the caller's own components from the original onto a new piece. It runs inside the
/// piece's template, after the engine's parts are copied, so the new components are created and
/// enabled together with them.
using PieceCopier = std::function<void(SceneObject& original, SceneObject& piece)>;

struct SliceOptions {
    /// Draws the cap on both pieces; nullptr: the renderer's first material.
    std::shared_ptr<Material> cutMaterial;
    /// Which piece stays on the original object; the other goes to the new one.
    SliceSide originalKeeps = SliceSide::Negative;
    PieceCopier copyComponents;
    /// Passed back in the outcome.
    int sliceNumber = 0;
    /// If set and destroyed before the answer, the callback is dropped: name the component whose
    /// members the callback touches. Without one the callback always runs (with TargetGone if the
    /// object went first).
    Ref<Component> owner;
};

/// Cuts `target` (the mesh of its own MeshRenderer) by the world plane through `worldPoint` with
/// `worldNormal`, taken in the object's pose of this moment. `done` runs on the main thread in the
/// next frame's update. Each request stands alone: two requests in one frame cut one after the
/// other.
void SliceObjectAsync(SceneObject& target, const glm::vec3& worldPoint, const glm::vec3& worldNormal,
                      SliceOptions options, SliceCallback done);

/// Fits the object's box colliders to `mesh`'s bounds (sphere and capsule colliders are moved to
/// the bounds' centre and shrunk to fit inside them).
void FitCollidersToMesh(SceneObject& object, const Mesh& mesh);

}  // namespace wx
