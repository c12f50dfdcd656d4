#pragma once

#include "engine/core/Component.h"
#include "engine/slicer/ObjectSlicer.h"

#include <memory>

#include <glm/glm.hpp>

namespace wx {

/// Makes its object cuttable (the mesh of the object's own MeshRenderer) and holds how the pieces
/// are made. The slicer copies it onto every new piece, so pieces can be cut again.
class Sliceable : public Component {
public:
    /// Draws the cut surface; nullptr: the renderer's first material.
    std::shared_ptr<Material> cutMaterial;
    SliceSide originalKeeps = SliceSide::Negative;
    /// Copies the game's components onto a new piece (see PieceCopier).
    PieceCopier copyComponents;

    /// Cuts by the world plane of points p with dot(worldNormal, p) == distance.
    /// `done` runs on the main thread in the next frame's update; see SliceObjectAsync.
    void Slice(const glm::vec3& worldNormal, float distance, int sliceNumber, SliceCallback done,
               Component* owner = nullptr);
    /// Cuts by the world plane through `worldPoint` with `worldNormal`.
    void SliceThrough(const glm::vec3& worldPoint, const glm::vec3& worldNormal, int sliceNumber,
                      SliceCallback done, Component* owner = nullptr);
};

}  // namespace wx
