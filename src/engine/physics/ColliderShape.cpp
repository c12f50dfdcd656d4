/*
 * Tests boxes, spheres and capsules for overlap by looking for a separating axis. ShapesOverlap
 * gathers candidate directions for the pair, projects both shapes onto each and stops at the first
 * that shows a gap. If none does, the axis with the smallest overlap gives the contact's normal
 * and depth. Axes are stored at unit length, which makes those overlaps real distances that can be
 * compared with each other.
 */
#include "engine/physics/ColliderShape.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wx {

namespace {

struct Interval {
    float lo, hi;
};

// The interval a shape covers along n, which must be unit length because radii are added unscaled.
// A box reaches as far as its three half sizes, each weighted by how much its axis leans along n.
Interval Project(const WorldShape& s, const glm::vec3& n) {
    switch (s.kind) {
        case WorldShape::Kind::Box: {
            const float c = glm::dot(s.center, n);
            const float r = s.half.x * std::abs(glm::dot(s.axis[0], n)) +
                            s.half.y * std::abs(glm::dot(s.axis[1], n)) +
                            s.half.z * std::abs(glm::dot(s.axis[2], n));
            return {c - r, c + r};
        }
        case WorldShape::Kind::Sphere: {
            const float c = glm::dot(s.center, n);
            return {c - s.radius, c + s.radius};
        }
        case WorldShape::Kind::Capsule: {
            const float a = glm::dot(s.p0, n), b = glm::dot(s.p1, n);
            return {std::min(a, b) - s.radius, std::max(a, b) + s.radius};
        }
    }
    return {0, 0};
}

// Clamps q's offset along each box axis, which relies on the axes being unit length and
// perpendicular. A point inside the box comes back as itself, up to rounding.
glm::vec3 ClosestOnBox(const WorldShape& box, const glm::vec3& q) {
    const glm::vec3 d = q - box.center;
    glm::vec3 r = box.center;
    for (int i = 0; i < 3; ++i)
        r += box.axis[i] * std::clamp(glm::dot(d, box.axis[i]), -box.half[i], box.half[i]);
    return r;
}

// Closest points of two segments (clamped parameters s on the first, t on the second).
void ClosestBetweenSegments(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& q0,
                            const glm::vec3& q1, glm::vec3& onP, glm::vec3& onQ) {
    const glm::vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= 1e-12f && e <= 1e-12f) {
        // both points
    } else if (a <= 1e-12f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= 1e-12f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments have no single closest pair, so s starts at 0 and the steps below
            // settle it.
            s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When t leaves the segment it is pinned to that end and s is solved again for it. For
            // P from (0,0,0) to (1,0,0) and Q from (3,1,0) to (5,1,0), s starts at 0, t comes out
            // as -1.5 and is pinned to 0, and s becomes 1.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    onP = p0 + d1 * s;
    onQ = q0 + d2 * t;
}

// The point of a segment nearest to a box. Distance to a convex set is convex along a line, so a
// ternary search finds it.
glm::vec3 SegmentPointNearestBox(const glm::vec3& p0, const glm::vec3& p1, const WorldShape& box) {
    auto dist2 = [&](float t) {
        const glm::vec3 p = p0 + (p1 - p0) * t;
        const glm::vec3 d = p - ClosestOnBox(box, p);
        return glm::dot(d, d);
    };
    float lo = 0.0f, hi = 1.0f;
    // Each round keeps two thirds of the range, so 40 rounds leave about 1e-7 of the segment.
    for (int i = 0; i < 40; ++i) {
        const float m1 = lo + (hi - lo) / 3.0f, m2 = hi - (hi - lo) / 3.0f;
        if (dist2(m1) < dist2(m2))
            hi = m2;
        else
            lo = m1;
    }
    return p0 + (p1 - p0) * ((lo + hi) * 0.5f);
}

// The fullest case is two boxes, with 3 + 3 + 9 = 15 axes, so the 24 places suffice. A new shape
// kind that adds more must raise the size, since axes beyond it are dropped silently.
struct AxisSet {
    glm::vec3 v[24];
    int n = 0;
    void Add(const glm::vec3& a) {
        const float len2 = glm::dot(a, a);
        // Near-zero vectors are skipped: they come from crossing parallel edges or from closest
        // points that coincide, and have no usable direction.
        if (len2 > 1e-12f && n < 24) v[n++] = a / std::sqrt(len2);
    }
    void AddBoxAxes(const WorldShape& b) {
        for (const auto& a : b.axis) Add(a);
    }
};

// Axes that can separate a from b, b a box.
void AddAxesAgainstBox(const WorldShape& a, const WorldShape& box, AxisSet& axes) {
    axes.AddBoxAxes(box);
    switch (a.kind) {
        case WorldShape::Kind::Box:
            axes.AddBoxAxes(a);
            for (const auto& ea : a.axis)
                for (const auto& eb : box.axis) axes.Add(glm::cross(ea, eb));
            break;
        case WorldShape::Kind::Sphere:
            axes.Add(a.center - ClosestOnBox(box, a.center));
            break;
        case WorldShape::Kind::Capsule: {
            const glm::vec3 dir = a.p1 - a.p0;
            for (const auto& eb : box.axis) axes.Add(glm::cross(dir, eb));
            const glm::vec3 p = SegmentPointNearestBox(a.p0, a.p1, box);
            axes.Add(p - ClosestOnBox(box, p));
            break;
        }
    }
}

// Either order of arguments works, because an axis and its opposite separate the same shapes;
// ShapesOverlap picks the sign later.
void AddAxes(const WorldShape& a, const WorldShape& b, AxisSet& axes) {
    using K = WorldShape::Kind;
    if (b.kind == K::Box) return AddAxesAgainstBox(a, b, axes);
    if (a.kind == K::Box) return AddAxesAgainstBox(b, a, axes);
    // Round against round: the closest points of the core segments (a sphere's is a point).
    const glm::vec3 a0 = a.kind == K::Capsule ? a.p0 : a.center, a1 = a.kind == K::Capsule ? a.p1 : a.center;
    const glm::vec3 b0 = b.kind == K::Capsule ? b.p0 : b.center, b1 = b.kind == K::Capsule ? b.p1 : b.center;
    glm::vec3 pa, pb;
    ClosestBetweenSegments(a0, a1, b0, b1, pa, pb);
    axes.Add(pa - pb);
    axes.Add(glm::cross(a1 - a0, b1 - b0));
}

}  // namespace

WorldShape WorldShape::Sphere(const glm::vec3& center, float radius) {
    WorldShape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

WorldShape WorldShape::Capsule(const glm::vec3& p0, const glm::vec3& p1, float radius) {
    WorldShape s;
    s.kind = Kind::Capsule;
    s.center = (p0 + p1) * 0.5f;
    s.p0 = p0;
    s.p1 = p1;
    s.radius = radius;
    return s;
}

// Moves the points of every kind without checking which are in use; axes, half sizes and radius
// don't depend on position.
void WorldShape::Translate(const glm::vec3& offset) {
    center += offset;
    p0 += offset;
    p1 += offset;
}

// `contact` may be null and is written only on overlap. Its normal is the direction to move a, by
// depth, to part it from b along that axis.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b, ShapeContact* contact) {
    AxisSet axes;
    AddAxes(a, b, axes);
    if (a.kind != WorldShape::Kind::Box || b.kind != WorldShape::Kind::Box) {
        // The world axes never give a wrong answer and settle degenerate round cases (coincident
        // centres, a core segment inside a box); two boxes have all they need already.
        axes.Add({1, 0, 0});
        axes.Add({0, 1, 0});
        axes.Add({0, 0, 1});
    }
    float best = std::numeric_limits<float>::infinity();
    glm::vec3 bestNormal{0, 1, 0};
    for (int i = 0; i < axes.n; ++i) {
        const glm::vec3& n = axes.v[i];
        const Interval ia = Project(a, n), ib = Project(b, n);
        const float pushUp = ib.hi - ia.lo;    // move a along +n
        const float pushDown = ia.hi - ib.lo;  // move a along -n
        const float overlap = std::min(pushUp, pushDown);
        // Shapes that merely touch have overlap 0 and count as apart.
        if (overlap <= 0.0f) return false;
        if (overlap < best) {
            best = overlap;
            // If a covers 0 to 2 and b 1.5 to 4, pushUp is 4 and pushDown 0.5, so a moves 0.5
            // along -n. A tie picks n.
            bestNormal = pushUp <= pushDown ? n : -n;
        }
    }
    if (contact) {
        contact->normal = bestNormal;
        contact->depth = best;
    }
    return true;
}

// Splits a matrix into origin, axis directions and column lengths. The lengths are never negative,
// so a mirrored axis shows in its direction instead.
ShapeFrame ShapeFrame::FromMatrix(const glm::mat4& m) {
    ShapeFrame f;
    f.origin = glm::vec3(m[3]);
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 col(m[i]);
        const float len = glm::length(col);
        f.scale[i] = len;
        // A column of zero length has no direction, so the frame's initial axis stays and only the
        // scale becomes 0.
        if (len > 0.0f) f.axis[i] = col / len;
    }
    return f;
}

}  // namespace wx
