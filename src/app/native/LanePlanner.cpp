#include "app/native/LanePlanner.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace wx {

float LanePlanner::LaneX(int lane) const {
    return _setup.minX + (_setup.maxX - _setup.minX) * static_cast<float>(lane) / (kLanes - 1);
}

void LanePlanner::Plan(const LanePlanSetup& setup, const std::vector<TrackFeature>& features) {
    _setup = setup;
    const float speed = std::max(setup.forwardSpeed, 0.1f);
    const int slices = std::clamp(static_cast<int>(setup.horizon * speed / kSlice), 1, 400);
    const float laneWidth = (setup.maxX - setup.minX) / (kLanes - 1);
    // Lanes the character can cross while the track moves on by one slice.
    const float sideways = setup.sidewaysSpeed * kSlice / speed;
    const int step = laneWidth > 0 ? std::max(1, static_cast<int>(sideways / laneWidth)) : 0;

    float laneX[kLanes];
    for (int l = 0; l < kLanes; ++l) laneX[l] = LaneX(l);
    _worth.assign(static_cast<size_t>(slices) * kLanes, 0.0f);
    for (const TrackFeature& f : features) {
        const float length = std::max(f.maxZ - f.minZ, kSlice);
        const int first = static_cast<int>(std::floor((f.minZ - setup.z) / kSlice));
        const int last = static_cast<int>(std::floor((f.maxZ - setup.z) / kSlice));
        if (last < 0 || first >= slices) continue;
        // The lanes that touch it, found once for all its slices.
        int touching[kLanes];
        int count = 0;
        for (int l = 0; l < kLanes; ++l)
            if (laneX[l] + setup.reach >= f.minX && laneX[l] - setup.reach <= f.maxX) touching[count++] = l;
        // A long zone is worth its whole once: its worth spreads over the slices it covers.
        const float perSlice = f.worth * std::min(1.0f, kSlice / length);
        for (int s = std::max(first, 0); s <= std::min(last, slices - 1); ++s)
            for (int k = 0; k < count; ++k) _worth[static_cast<size_t>(s) * kLanes + touching[k]] += perSlice;
    }

    // Backwards: the best worth from each slice and lane to the horizon, and the lane after it.
    _best.assign(_worth.size(), 0.0f);
    _next.assign(_worth.size(), 0);
    // Each lane weighs the lanes after it in order from the left, a step at a time for all lanes
    // together; ties keep the leftmost, as one lane looking along its reach would.
    const int reach = std::min(step, kLanes - 1);
    for (int s = slices - 1; s >= 0; --s) {
        const size_t row = static_cast<size_t>(s) * kLanes;
        // Rows of whole vectors: the lanes past the last are worked out and never read.
        constexpr int kRow = (kLanes + 3) / 4 * 4;
        float best[kRow];
        int bestLane[kRow];
        for (int l = 0; l < kRow; ++l) {
            best[l] = s + 1 < slices ? -1e30f : 0.0f;
            bestLane[l] = l;
        }
        if (s + 1 < slices) {
            // The next slice's lanes with no lane either side of them, so every lane runs the same loop.
            float after[2 * kLanes + kRow];
            std::fill(std::begin(after), std::end(after), -std::numeric_limits<float>::infinity());
            std::copy_n(&_best[row + kLanes], kLanes, after + kLanes);
            for (int o = -reach; o <= reach; ++o) {
                // A small cost per lane changed: no zig-zag for nothing.
                const float cost = 0.002f * std::abs(o);
                const float* from = after + kLanes + o;
                for (int l = 0; l < kRow; ++l) {
                    // Written as masks, without a branch, so the lanes go four at a time.
                    const float v = from[l] - cost;
                    const int better = -static_cast<int>(v > best[l]);
                    best[l] = std::max(best[l], v);
                    bestLane[l] = (bestLane[l] & ~better) | ((l + o) & better);
                }
            }
        }
        for (int l = 0; l < kLanes; ++l) {
            _best[row + l] = _worth[row + l] + best[l];
            _next[row + l] = bestLane[l];
        }
    }

    // Start from the lanes within reach of the current one; prefer staying among equals.
    int lane = 0;
    float best = -1e30f;
    const int here =
        laneWidth > 0
            ? std::clamp(static_cast<int>(std::lround((setup.x - setup.minX) / laneWidth)), 0, kLanes - 1)
            : 0;
    for (int l = std::max(0, here - step); l <= std::min(kLanes - 1, here + step); ++l) {
        const float v = _best[static_cast<size_t>(l)] - 0.002f * std::abs(l - here);
        if (v > best) {
            best = v;
            lane = l;
        }
    }
    _path.assign(static_cast<size_t>(slices), lane);
    for (int s = 0; s + 1 < slices; ++s)
        _path[static_cast<size_t>(s) + 1] =
            _next[static_cast<size_t>(s) * kLanes + _path[static_cast<size_t>(s)]];
}

float LanePlanner::LaneAt(float seconds) const {
    if (_path.empty()) return _setup.x;
    const float speed = std::max(_setup.forwardSpeed, 0.1f);
    const int s =
        std::clamp(static_cast<int>(seconds * speed / kSlice), 0, static_cast<int>(_path.size()) - 1);
    return LaneX(_path[static_cast<size_t>(s)]);
}

}  // namespace wx
