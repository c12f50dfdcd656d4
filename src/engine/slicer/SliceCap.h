#pragma once
// Fills the outlines a cut leaves open: chains directed cut edges into loops, nests holes in the
// loops around them, and triangulates each region in the plane.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace wx {

/// A directed edge between two cap points (indices into the point list).
struct CapEdge {
    uint32_t from = 0;
    uint32_t to = 0;
};

/// Two unit axes spanning the plane with cross(u, v) == normal.
struct CapBasis {
    glm::vec3 u{1.0f, 0.0f, 0.0f};
    glm::vec3 v{0.0f, 1.0f, 0.0f};

    static CapBasis For(const glm::vec3& normal);
    glm::vec2 Project(const glm::vec3& p) const { return {glm::dot(p, u), glm::dot(p, v)}; }
};

/// Triangles (three point indices each) covering the regions bounded by `edges`. The edges lie in
/// one plane and run counter-clockwise around filled regions seen from where `normal` points
/// (clockwise around holes). Every triangle faces `normal`, and every point on a loop is a corner
/// of some triangle, so the cap meets the faces around it edge to edge. Open chains are ignored.
std::vector<uint32_t> FillCap(std::span<const glm::vec3> points, std::span<const CapEdge> edges,
                              const glm::vec3& normal);

}  // namespace wx
