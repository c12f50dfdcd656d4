#pragma once
// Cuts a closed mesh by a plane into two closed pieces. Triangles that cross the plane are split
// (every vertex attribute interpolated); the loops of cut edges are welded and filled with cap
// triangles, one cap per piece, facing out of that piece. Pure geometry: safe on any thread.

#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

namespace wx {

/// A cutting plane through `point` with `normal` (normalised on use), in the mesh's local space.
struct SlicePlane {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

/// The two pieces of a cut. Each keeps the input's submeshes in order (a submesh may be empty on
/// one side) and gets one more, last submesh: its cap, the cut surface.
struct SliceResult {
    /// False when the plane misses the mesh or only touches it; both pieces are then empty.
    bool cut = false;
    Mesh positive;  ///< the piece on the side the normal points to
    Mesh negative;  ///< the other piece
};

/// What the pieces are for. A run that never draws reads only where a piece's corners are (its
/// bounds, its volume, the next cut): its pieces keep one vertex per position, with the other
/// attributes of that position's first vertex. Every triangle keeps its corners bit for bit, so
/// whatever play reads of a piece, and of the pieces cut from it, is the same either way.
enum class PieceUse { Drawn, Undrawn };

namespace MeshSlicer {

/// Vertices closer to the plane than this fraction of the mesh's largest extent count as on it;
/// cut points closer to each other than this are welded.
inline constexpr float kRelativeTolerance = 1e-5f;

/// Cuts `mesh` by `plane`. The mesh should be closed for the pieces to be closed.
SliceResult Slice(const Mesh& mesh, const SlicePlane& plane, PieceUse use = PieceUse::Drawn);
/// Volume enclosed by a closed, outward-facing mesh (local units cubed).
double EnclosedVolume(const Mesh& mesh);

}  // namespace MeshSlicer
}  // namespace wx
