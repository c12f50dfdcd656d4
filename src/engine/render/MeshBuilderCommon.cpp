/*
 * Shared steps for the mesh builders: turning a shape built along +Y onto another axis, and making
 * triangle winding agree with the vertex normals.
 */
#include "engine/render/MeshBuilder.h"

#include <utility>

#include <glm/gtc/matrix_transform.hpp>

namespace wx::MeshBuilder {

glm::mat4 AxisFromY(Axis axis) {
    switch (axis) {
        case Axis::X:
            // Minus 90 degrees about Z takes +Y to +X; plus 90 would give −X.
            return glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), glm::vec3(0, 0, 1));
        case Axis::Z:
            return glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
        case Axis::Y:
            break;
    }
    return glm::mat4(1.0f);
}

void OrientTrianglesToNormals(std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) {
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vertex& a = vertices[indices[i]];
        const Vertex& b = vertices[indices[i + 1]];
        const Vertex& c = vertices[indices[i + 2]];
        glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // Only the sign matters, so the summed normals need no normalising. Triangles without area
        // give 0 and stay as they are.
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f) std::swap(indices[i + 1], indices[i + 2]);
    }
}

}  // namespace wx::MeshBuilder
