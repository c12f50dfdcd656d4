#include "engine/render/PolygonTriangulator.h"

#include <algorithm>
#include <numeric>

namespace wx {

namespace {

float Cross(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The ring's points as two arrays, so the test against all of them runs over whole vectors.
struct Points {
    std::vector<float> x, y;
};

// Whether any of the points [from, to) lies in the triangle (edges included), leaving out those
// that are one of its corners: Cross(a, b, p) >= 0 and so on, written out without a branch. An ear
// is tested against every point of the ring, so this is where a cut's caps spend their time.
bool AnyInTriangle(const Points& points, size_t from, size_t to, const glm::vec2& a, const glm::vec2& b,
                   const glm::vec2& c) {
    constexpr size_t kBlock = 64;  // a blocked ear usually shows within a block or two
    const float* xs = points.x.data();
    const float* ys = points.y.data();
    for (size_t start = from; start < to; start += kBlock) {
        const size_t end = std::min(to, start + kBlock);
        int inside = 0;
        for (size_t k = start; k < end; ++k) {
            const float px = xs[k], py = ys[k];
            const bool corner =
                ((px == a.x) & (py == a.y)) | ((px == b.x) & (py == b.y)) | ((px == c.x) & (py == c.y));
            const float ab = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
            const float bc = (c.x - b.x) * (py - b.y) - (c.y - b.y) * (px - b.x);
            const float ca = (a.x - c.x) * (py - c.y) - (a.y - c.y) * (px - c.x);
            inside |= static_cast<int>(!corner & (ab >= 0.0f) & (bc >= 0.0f) & (ca >= 0.0f));
        }
        if (inside) return true;
    }
    return false;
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
    if (SignedArea2(outline) < 0.0f) std::reverse(ring.begin(), ring.end());

    Points points;
    for (uint32_t k : ring) {
        points.x.push_back(outline[k].x);
        points.y.push_back(outline[k].y);
    }
    const auto drop = [&](size_t k) {
        const auto at = static_cast<std::ptrdiff_t>(k);
        ring.erase(ring.begin() + at);
        points.x.erase(points.x.begin() + at);
        points.y.erase(points.y.begin() + at);
    };

    size_t guard = 0;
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
                drop(i);
                clipped = true;
                break;
            }
            // Every point of the ring but the corner's own three, which sit at i - 1, i and i + 1.
            const bool blocked = i == 0       ? AnyInTriangle(points, 2, n - 1, a, b, c)
                                 : i == n - 1 ? AnyInTriangle(points, 1, n - 2, a, b, c)
                                              : AnyInTriangle(points, 0, i - 1, a, b, c) ||
                                                    AnyInTriangle(points, i + 2, n, a, b, c);
            if (blocked) continue;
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
