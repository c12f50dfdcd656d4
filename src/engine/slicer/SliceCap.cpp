/*
 * Turns the directed edges of a cut into cap triangles by working in two dimensions. FillCap
 * projects the points onto the plane, chains the edges into loops and uses the sign of each loop's
 * area to tell outlines from holes. Each hole is bridged into its outline, the single ring that
 * results is triangulated, and points lost on straight stretches are put back. Rings hold indices
 * into the caller's point list throughout, so the triangles can be returned without a lookup
 * table.
 */
#include "engine/slicer/SliceCap.h"

#include "engine/render/PolygonTriangulator.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace wx {

namespace {

using Ring = std::vector<uint32_t>;

// Positive when b points to the left of a, negative to the right, zero when they are parallel.
float Cross2(const glm::vec2& a, const glm::vec2& b) {
    return a.x * b.y - a.y * b.x;
}

// Twice the signed area of the triangle, positive when a, b, c run counter-clockwise: (0,0),
// (1,0), (0,1) gives 1.
float Orient(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return Cross2(b - a, c - a);
}

// True only when each segment has its ends strictly on opposite sides of the other. Touching or
// sharing an end does not count, which bridges need because they start and end on points of the
// rings they are tested against.
bool ProperlyCross(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const glm::vec2& d) {
    const float o1 = Orient(a, b, c), o2 = Orient(a, b, d), o3 = Orient(c, d, a), o4 = Orient(c, d, b);
    return ((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0));
}

// Twice the signed area: a counter-clockwise unit square gives 2, the same square clockwise -2.
float RingArea2(const std::vector<glm::vec2>& p2, const Ring& ring) {
    float area = 0.0f;
    for (size_t i = 0, n = ring.size(); i < n; ++i) area += Cross2(p2[ring[i]], p2[ring[(i + 1) % n]]);
    return area;
}

// Counts the edges crossed by a ray from q towards +x; an odd count means inside. Comparing both
// ends with the same strict test skips horizontal edges, so the division never sees equal heights.
bool Contains(const std::vector<glm::vec2>& p2, const Ring& ring, const glm::vec2& q) {
    bool inside = false;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const glm::vec2 &a = p2[ring[i]], &b = p2[ring[j]];
        if ((a.y > q.y) != (b.y > q.y) && q.x < a.x + (q.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

// Closed loops from the edges. Where several edges leave one point (two loops touching there),
// the sharpest left turn keeps each counter-clockwise loop simple.
std::vector<Ring> ChainLoops(const std::vector<glm::vec2>& p2, std::span<const CapEdge> edges) {
    // The edges leaving each point, in their order, as one list cut at each point's first.
    std::vector<size_t> firstOut(p2.size() + 1, 0), outgoing(edges.size());
    // Counts are stored one place up so that the running sum turns them into start positions. For
    // 3 points and edges leaving 0, 2, 0 the array goes from {0, 2, 0, 1} to {0, 2, 2, 3}: point 0
    // owns entries 0 and 1, point 1 none, point 2 entry 2.
    for (const CapEdge& e : edges) ++firstOut[e.from + 1];
    for (size_t i = 1; i < firstOut.size(); ++i) firstOut[i] += firstOut[i - 1];
    {
        // A separate copy advances while filling, because firstOut must keep the boundaries for
        // the walk below.
        std::vector<size_t> fill(firstOut.begin(), firstOut.end() - 1);
        for (size_t i = 0; i < edges.size(); ++i) outgoing[fill[edges[i].from]++] = i;
    }
    std::vector<bool> used(edges.size(), false);
    std::vector<Ring> loops;
    for (size_t first = 0; first < edges.size(); ++first) {
        if (used[first]) continue;
        used[first] = true;
        Ring loop{edges[first].from};
        uint32_t prev = edges[first].from, cur = edges[first].to;
        bool closed = true;
        while (cur != loop.front()) {
            loop.push_back(cur);
            const glm::vec2 in = p2[cur] - p2[prev];
            size_t best = edges.size();
            // Below the lowest angle atan2 can return, so the first unused edge is accepted
            // whatever its turn. Left turns are positive: arriving along (1, 0), leaving along (0,
            // 1) scores about 1.57 and beats (0, -1) at -1.57.
            float bestTurn = -10.0f;
            for (size_t k = firstOut[cur]; k < firstOut[cur + 1]; ++k) {
                const size_t e = outgoing[k];
                if (used[e]) continue;
                const glm::vec2 out = p2[edges[e].to] - p2[cur];
                const float turn = std::atan2(Cross2(in, out), glm::dot(in, out));
                if (turn > bestTurn) bestTurn = turn, best = e;
            }
            // A dead end means an open chain. Its edges stay marked as used, so the whole chain is
            // dropped.
            if (best == edges.size()) {
                closed = false;
                break;
            }
            used[best] = true;
            prev = cur;
            cur = edges[best].to;
        }
        // Fewer than three points enclose no area, as with an edge and its reverse.
        if (closed && loop.size() >= 3) loops.push_back(std::move(loop));
    }
    return loops;
}

// Joins a hole into the ring around it by a two-way cut from the hole's rightmost point to the
// nearest ring point it can see, leaving one outline the ear clipper can take.
void BridgeHole(const std::vector<glm::vec2>& p2, Ring& ring, const Ring& hole,
                std::span<const Ring> laterHoles) {
    size_t hi = 0;
    for (size_t i = 1; i < hole.size(); ++i)
        if (p2[hole[i]].x > p2[hole[hi]].x) hi = i;
    const glm::vec2 h = p2[hole[hi]];
    std::vector<size_t> order(ring.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return glm::length(p2[ring[a]] - h) < glm::length(p2[ring[b]] - h);
    });
    // Tells whether the bridge from the hole's point h to o would cut through an edge of the ring
    // r.
    auto blocked = [&](const glm::vec2& o, const Ring& r) {
        for (size_t i = 0, n = r.size(); i < n; ++i)
            if (ProperlyCross(h, o, p2[r[i]], p2[r[(i + 1) % n]])) return true;
        return false;
    };
    // The nearest point is the fallback when no ring point has a clear view.
    size_t pick = order.front();
    for (size_t k : order) {
        const glm::vec2 o = p2[ring[k]];
        // Holes bridged earlier are already part of the ring; those still waiting must be tested
        // separately, or the bridge could run through them.
        bool clear = !blocked(o, ring) && !blocked(o, hole);
        for (const Ring& other : laterHoles) clear = clear && !blocked(o, other);
        if (clear) {
            pick = k;
            break;
        }
    }
    // Both bridge ends appear twice, once for each direction of the cut. Ring {0, 1, 2, 3} with
    // pick 1 and hole {4, 5, 6} with hi 2 gives {0, 1, 6, 4, 5, 6, 1, 2, 3}.
    Ring merged(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(pick) + 1);
    for (size_t i = 0; i <= hole.size(); ++i) merged.push_back(hole[(hi + i) % hole.size()]);
    merged.insert(merged.end(), ring.begin() + static_cast<std::ptrdiff_t>(pick), ring.end());
    ring = std::move(merged);
}

// The ear clipper drops points that sit on a straight stretch of the outline; the faces beside the
// cap still end there, so split the cap triangle whose edge passes through each such point.
void SplitAtDroppedPoints(const std::vector<glm::vec2>& p2, const Ring& ring, std::vector<uint32_t>& tris) {
    std::vector<bool> inTriangle(p2.size(), false);
    for (uint32_t i : tris) inTriangle[i] = true;
    for (uint32_t q : ring) {
        if (inTriangle[q]) continue;
        for (size_t t = 0; t + 2 < tris.size() && !inTriangle[q]; t += 3) {
            for (int e = 0; e < 3; ++e) {
                // Copied by value, because the writes and the insert below change the array they
                // come from.
                const uint32_t a = tris[t + e], b = tris[t + (e + 1) % 3], c = tris[t + (e + 2) % 3];
                const glm::vec2 ab = p2[b] - p2[a], aq = p2[q] - p2[a];
                const float len2 = glm::dot(ab, ab);
                const float along = glm::dot(ab, aq);
                if (along <= 0.0f || along >= len2) continue;
                // The cross product is edge length times distance, so this allows a distance of
                // 1e-4 of the edge's length: 0.0002 for an edge of length 2.
                if (std::abs(Cross2(ab, aq)) > 1e-4f * len2) continue;
                // Triangle a, b, c becomes a, q, c and q, b, c, both with the same winding. A
                // further dropped point on the old edge then finds one of the two shorter edges.
                tris[t] = a, tris[t + 1] = q, tris[t + 2] = c;
                tris.insert(tris.end(), {q, b, c});
                inTriangle[q] = true;
                break;
            }
        }
    }
}

}  // namespace

// Crosses the normal with the axis it is least aligned with, which keeps the product well away
// from zero. The normal must not be zero. For (0, 0, 1) the helper is x, giving u = (0, -1, 0) and
// v = (1, 0, 0).
CapBasis CapBasis::For(const glm::vec3& normal) {
    const glm::vec3 n = glm::normalize(normal);
    const glm::vec3 a = glm::abs(n);
    const glm::vec3 helper = (a.x <= a.y && a.x <= a.z) ? glm::vec3(1, 0, 0)
                             : (a.y <= a.z)             ? glm::vec3(0, 1, 0)
                                                        : glm::vec3(0, 0, 1);
    CapBasis basis;
    basis.u = glm::normalize(glm::cross(helper, n));
    basis.v = glm::cross(n, basis.u);
    return basis;
}

std::vector<uint32_t> FillCap(std::span<const glm::vec3> points, std::span<const CapEdge> edges,
                              const glm::vec3& normal) {
    const CapBasis basis = CapBasis::For(normal);
    std::vector<glm::vec2> p2(points.size());
    for (size_t i = 0; i < points.size(); ++i) p2[i] = basis.Project(points[i]);

    std::vector<Ring> outers, holes;
    std::vector<float> outerArea;
    for (Ring& loop : ChainLoops(p2, edges)) {
        // The basis keeps the winding as seen from the normal's side, so filled regions come out
        // positive and holes negative. Loops of zero area go to neither list.
        const float area = RingArea2(p2, loop);
        if (area > 0.0f) {
            outers.push_back(std::move(loop));
            outerArea.push_back(area);
        } else if (area < 0.0f) {
            holes.push_back(std::move(loop));
        }
    }
    // Each hole goes to the smallest loop around it; the rightmost holes are bridged first so
    // later bridges can run through the earlier ones.
    std::vector<std::vector<Ring>> holesOf(outers.size());
    for (Ring& hole : holes) {
        size_t owner = outers.size();
        // One point of the hole is tested against each outline. A hole in an island that itself
        // lies inside a larger loop is in both, and the smaller area picks the island.
        for (size_t o = 0; o < outers.size(); ++o)
            if (Contains(p2, outers[o], p2[hole.front()]) &&
                (owner == outers.size() || outerArea[o] < outerArea[owner]))
                owner = o;
        if (owner < outers.size()) holesOf[owner].push_back(std::move(hole));
    }
    std::vector<uint32_t> result;
    for (size_t o = 0; o < outers.size(); ++o) {
        auto maxX = [&](const Ring& r) {
            float m = -INFINITY;
            for (uint32_t i : r) m = std::max(m, p2[i].x);
            return m;
        };
        std::vector<Ring>& own = holesOf[o];
        std::sort(own.begin(), own.end(), [&](const Ring& a, const Ring& b) { return maxX(a) > maxX(b); });
        Ring ring = outers[o];
        for (size_t h = 0; h < own.size(); ++h)
            BridgeHole(p2, ring, own[h], std::span<const Ring>(own).subspan(h + 1));

        std::vector<glm::vec2> outline(ring.size());
        for (size_t i = 0; i < ring.size(); ++i) outline[i] = p2[ring[i]];
        std::vector<uint32_t> tris = TriangulatePolygon(outline);
        // The triangulator's indices count positions in the outline. Mapping them through the ring
        // makes the doubled bridge points one point again, and SplitAtDroppedPoints needs these
        // point indices.
        for (uint32_t& i : tris) i = ring[i];
        SplitAtDroppedPoints(p2, ring, tris);
        result.insert(result.end(), tris.begin(), tris.end());
    }
    return result;
}

}  // namespace wx
