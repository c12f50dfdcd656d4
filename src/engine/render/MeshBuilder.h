#pragma once
// Procedural meshes; the game has no model files. Every builder returns a closed mesh (unless
// noted) centred on the origin with outward normals and outward-facing triangles.

#include "engine/render/Mesh.h"

#include <span>

#include <glm/glm.hpp>

namespace wx {

enum class Axis { X, Y, Z };

struct CylinderDesc {
    float radius = 0.5f;
    float length = 1.0f;
    int segments = 24;       ///< around the axis
    int lengthSegments = 1;  ///< rings along the axis
    Axis axis = Axis::Y;
    bool caps = true;
    float bevel = 0.0f;  ///< rounded-off rim at each end (world units); 0 for a sharp edge
};

namespace MeshBuilder {

/// Box of the given full size.
Mesh Box(const glm::vec3& size);
/// Cylinder centred on the origin along `desc.axis`; uv.x goes around, uv.y along the axis (0 … 1).
Mesh Cylinder(const CylinderDesc& desc);
/// Cylinder cut into `layers` bands along its length, one submesh per band (band 0 at the
/// negative end carries the first cap, the last band the other), so each band can take a material.
Mesh LayeredCylinder(float radius, float length, int segments, int layers, Axis axis = Axis::X);
/// Extrudes a closed 2D outline (either winding, may be concave) by `depth` along `axis`,
/// centred on the origin. The outline's x/y map to the two other axes
/// (axis Z: x → X, y → Y; axis X: x → Z, y → Y; axis Y: x → X, y → -Z).
Mesh Prism(std::span<const glm::vec2> outline, float depth, Axis axis = Axis::Z);
/// Flat plane facing +Y, `width` along X, `depth` along Z, split into subdivisions² cells (open).
Mesh Plane(float width, float depth, int subdivisions = 1);
/// UV sphere.
Mesh Sphere(float radius, int segments = 24, int rings = 16);

/// Rotation that takes +Y onto `axis` (proper rotation, keeps triangle facing).
glm::mat4 AxisFromY(Axis axis);
/// Swaps the winding of every triangle whose face normal disagrees with its vertex normals.
void OrientTrianglesToNormals(std::vector<Vertex>& vertices, std::vector<uint32_t>& indices);

}  // namespace MeshBuilder
}  // namespace wx
