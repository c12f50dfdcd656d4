/*
 * Cuts a polygon into triangles by repeatedly removing a corner whose triangle holds no other
 * corner. The work happens on a ring of indices, so the outline itself stays untouched and the
 * result refers to the caller's points.
 */
#include "engine/render/PolygonTriangulator.h"

#include <algorithm>
#include <numeric>

namespace wx {

namespace {

float Cross(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Expects a, b, c counter-clockwise; points exactly on an edge count as inside.
bool InTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

}  // namespace

float SignedArea2(std::span<const glm::vec2> outline) {
    float area = 0.0f;
    for (size_t i = 0, n = outline.size(); i < n; ++i) {
        const glm::vec2& a = outline[i];
        const glm::vec2& b = outline[(i + 1) % n];
        // Shoelace sum: the unit square taken counter-clockwise gives 2, and an empty outline
        // gives 0.
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

std::vector<uint32_t> TriangulatePolygon(std::span<const glm::vec2> outline) {
    std::vector<uint32_t> result;
    if (outline.size() < 3) return result;
    std::vector<uint32_t> ring(outline.size());
    std::iota(ring.begin(), ring.end(), 0u);
    // The convexity and inside tests assume counter-clockwise order, so a clockwise outline is
    // walked backwards.
    if (SignedArea2(outline) < 0.0f) std::reverse(ring.begin(), ring.end());

    size_t guard = 0;
    // Each pass takes one point out of the ring, so a square needs one pass: corner 0 gives {3, 0,
    // 1}, and {1, 2, 3} is left for the final step.
    while (ring.size() > 3 && guard < outline.size() * outline.size()) {
        ++guard;
        bool clipped = false;
        const size_t n = ring.size();
        for (size_t i = 0; i < n; ++i) {
            const uint32_t ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
            const glm::vec2 &a = outline[ia], &b = outline[ib], &c = outline[ic];
            const float turn = Cross(a, b, c);
            if (turn < 0.0f) continue;  // reflex corner
            if (turn == 0.0f) {         // collinear: drop the middle point without a triangle
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                // The scan must stop after an erase, because n and the neighbour indices describe
                // the old ring.
                break;
            }
            bool blocked = false;
            for (uint32_t j : ring) {
                if (j == ia || j == ib || j == ic) continue;
                const glm::vec2& p = outline[j];
                // A different index at the same position as a corner, as where an outline touches
                // itself, must not block the ear.
                if (p == a || p == b || p == c) continue;
                if (InTriangle(p, a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            result.insert(result.end(), {ia, ib, ic});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        // Self-touching or numerically awkward outlines: clip the least bad corner rather than loop.
        if (!clipped) {
            result.insert(result.end(), {ring[n - 1], ring[0], ring[1]});
            ring.erase(ring.begin());
        }
    }
    // A last triangle with no area is dropped.
    if (ring.size() == 3 && Cross(outline[ring[0]], outline[ring[1]], outline[ring[2]]) > 0.0f) {
        result.insert(result.end(), {ring[0], ring[1], ring[2]});
    }
    return result;
}

}  // namespace wx
