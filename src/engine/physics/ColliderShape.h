#pragma once
// World-space shapes of colliders and the overlap test between any two of them. The test is a
// separating-axis test over exact projections (a box through its half extents, a sphere through its
// radius, a capsule as its core segment plus radius). Each pair of kinds adds the axes that can
// separate it: face normals and edge crosses for boxes, the closest-feature direction for round
// shapes. So "no separating axis found" means the shapes really overlap, and the axis of least
// overlap gives the push that separates them.

#include "engine/core/Transform.h"
#include "engine/render/Bounds.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdint>

namespace wx {

struct WorldShape {
    enum class Kind : uint8_t { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};                                 ///< box / sphere centre, capsule midpoint
    glm::vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  ///< box: unit axes
    glm::vec3 half{0.0f};                                   ///< box: half extents along axis[i]
    glm::vec3 p0{0.0f}, p1{0.0f};                           ///< capsule: ends of the core segment
    float radius = 0.0f;                                    ///< sphere and capsule

    static WorldShape Box(const glm::vec3& center, const glm::vec3 (&axes)[3], const glm::vec3& half);
    /// Makes this shape that box in place (the round shapes' fields are left as they are).
    void SetBox(const glm::vec3& center, const glm::vec3 (&axes)[3], const glm::vec3& half);
    static WorldShape Sphere(const glm::vec3& center, float radius);
    static WorldShape Capsule(const glm::vec3& p0, const glm::vec3& p1, float radius);

    /// World-space axis-aligned bounds.
    Bounds Aabb() const;
    void Translate(const glm::vec3& offset);
};

/// How to separate two overlapping shapes: move the first by normal * depth.
struct ShapeContact {
    glm::vec3 normal{0, 1, 0};  ///< unit, pointing from b towards a
    float depth = 0.0f;         ///< world units, > 0
};

/// True when the shapes overlap (touching faces do not). With `contact`, also fills in the
/// smallest push of `a` that separates them.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b, ShapeContact* contact = nullptr);

/// Origin, unit axes and axis scales of a local-to-world matrix (shear is ignored).
struct ShapeFrame {
    glm::vec3 origin{0.0f};
    glm::vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    glm::vec3 scale{1.0f};

    static ShapeFrame FromMatrix(const glm::mat4& m);
    /// The frame of a transform's local-to-world matrix.
    static ShapeFrame FromTransform(const Transform& t);
    glm::vec3 Point(const glm::vec3& local) const {
        return origin + axis[0] * (local.x * scale.x) + axis[1] * (local.y * scale.y) +
               axis[2] * (local.z * scale.z);
    }
};

// Made for every moving collider every step: defined here so that they inline.

inline void WorldShape::SetBox(const glm::vec3& c, const glm::vec3 (&axes)[3], const glm::vec3& h) {
    kind = Kind::Box;
    center = c;
    for (int i = 0; i < 3; ++i) axis[i] = axes[i];
    half = h;
}

inline WorldShape WorldShape::Box(const glm::vec3& center, const glm::vec3 (&axes)[3],
                                  const glm::vec3& half) {
    WorldShape s;
    s.SetBox(center, axes, half);
    return s;
}

inline Bounds WorldShape::Aabb() const {
    Bounds b;
    switch (kind) {
        case Kind::Box: {
            glm::vec3 e{0.0f};
            for (int i = 0; i < 3; ++i) e += glm::abs(axis[i]) * half[i];
            b.Encapsulate(center - e);
            b.Encapsulate(center + e);
            break;
        }
        case Kind::Sphere:
            b.Encapsulate(center - glm::vec3(radius));
            b.Encapsulate(center + glm::vec3(radius));
            break;
        case Kind::Capsule:
            b.Encapsulate(glm::min(p0, p1) - glm::vec3(radius));
            b.Encapsulate(glm::max(p0, p1) + glm::vec3(radius));
            break;
    }
    return b;
}

inline ShapeFrame ShapeFrame::FromTransform(const Transform& t) {
    if (t.Parent()) return FromMatrix(t.LocalToWorld());
    // A root object (most bodies and volumes): no matrix products, no square roots.
    ShapeFrame f;
    f.origin = t.localPosition;
    const glm::mat3 r = glm::mat3_cast(t.localRotation);
    for (int i = 0; i < 3; ++i) {
        f.scale[i] = std::abs(t.localScale[i]);
        f.axis[i] = t.localScale[i] < 0.0f ? -r[i] : r[i];
    }
    return f;
}

}  // namespace wx
