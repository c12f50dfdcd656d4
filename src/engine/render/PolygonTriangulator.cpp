#include "engine/render/PolygonTriangulator.h"

#include <algorithm>
#include <numeric>

namespace wx {

namespace {

float Cross(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool InTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

}  // namespace

float SignedArea2(std::span<const glm::vec2> outline) {
    float area = 0.0f;
    for (size_t i = 0, n = outline.size(); i < n; ++i) {
        const glm::vec2& a = outline[i];
        const glm::vec2& b = outline[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

std::vector<uint32_t> TriangulatePolygon(std::span<const glm::vec2> outline) {
    std::vector<uint32_t> result;
    if (outline.size() < 3) return result;
    std::vector<uint32_t> ring(outline.size());
    std::iota(ring.begin(), ring.end(), 0u);
    if (SignedArea2(outline) < 0.0f) std::reverse(ring.begin(), ring.end());

    // What the last look at a corner found, so a pass skips the corners a clip left as they were:
    // the same neighbours keep a reflex corner reflex, and a blocker still on the ring keeps an ear
    // blocked. Passes still go round in the same order, so the triangles come out the same.
    struct Seen {
        uint32_t prev = UINT32_MAX, next = UINT32_MAX;
        uint32_t blocker = UINT32_MAX;  // UINT32_MAX: reflex
    };
    std::vector<Seen> seen(outline.size());
    std::vector<bool> onRing(outline.size(), true);
    auto drop = [&](size_t i) {
        onRing[ring[i]] = false;
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
    };

    size_t guard = 0;
    while (ring.size() > 3 && guard < outline.size() * outline.size()) {
        ++guard;
        bool clipped = false;
        const size_t n = ring.size();
        for (size_t i = 0; i < n; ++i) {
            const uint32_t ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
            Seen& last = seen[ib];
            if (last.prev == ia && last.next == ic && (last.blocker == UINT32_MAX || onRing[last.blocker]))
                continue;
            const glm::vec2 &a = outline[ia], &b = outline[ib], &c = outline[ic];
            const float turn = Cross(a, b, c);
            if (turn < 0.0f) {  // reflex corner
                last = {ia, ic, UINT32_MAX};
                continue;
            }
            if (turn == 0.0f) {  // collinear: drop the middle point without a triangle
                drop(i);
                clipped = true;
                break;
            }
            uint32_t blocker = UINT32_MAX;
            for (uint32_t j : ring) {
                if (j == ia || j == ib || j == ic) continue;
                const glm::vec2& p = outline[j];
                if (p == a || p == b || p == c) continue;
                if (InTriangle(p, a, b, c)) {
                    blocker = j;
                    break;
                }
            }
            if (blocker != UINT32_MAX) {
                last = {ia, ic, blocker};
                continue;
            }
            result.insert(result.end(), {ia, ib, ic});
            drop(i);
            clipped = true;
            break;
        }
        // Self-touching or numerically awkward outlines: clip the least bad corner rather than loop.
        if (!clipped) {
            result.insert(result.end(), {ring[n - 1], ring[0], ring[1]});
            drop(0);
        }
    }
    if (ring.size() == 3 && Cross(outline[ring[0]], outline[ring[1]], outline[ring[2]]) > 0.0f) {
        result.insert(result.end(), {ring[0], ring[1], ring[2]});
    }
    return result;
}

}  // namespace wx
