#pragma once
// Sort-and-sweep broadphase along Z, the track's long axis. The list stays sorted between steps;
// bodies move only a little per step, so an insertion sort restores the order in near linear time,
// and the sweep meets only neighbours along the track.

#include "engine/render/Bounds.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace wx {

class SweepAndPrune {
public:
    void Insert(uint32_t id) { _entries.push_back({kOut, kOut, 0, 0, 0, 0, id}); }
    void Erase(uint32_t id) {
        _entries.erase(
            std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; }));
    }
    size_t Size() const { return _entries.size(); }

    /// Refreshes every entry from boundsOf(id) (an empty Bounds keeps the id out of this sweep),
    /// re-sorts, and calls onPair(idA, idB) once for each pair whose boxes overlap on all axes.
    template <class BoundsOf, class OnPair>
    void FindPairs(BoundsOf&& boundsOf, OnPair&& onPair) {
        for (Entry& e : _entries) {
            const Bounds& b = boundsOf(e.id);
            if (b.empty) {
                e.minZ = e.maxZ = kOut;
                continue;
            }
            e.minZ = b.min.z;
            e.maxZ = b.max.z;
            e.minX = b.min.x;
            e.maxX = b.max.x;
            e.minY = b.min.y;
            e.maxY = b.max.y;
        }
        for (size_t i = 1; i < _entries.size(); ++i) {
            const Entry e = _entries[i];
            size_t j = i;
            for (; j > 0 && _entries[j - 1].minZ > e.minZ; --j) _entries[j] = _entries[j - 1];
            _entries[j] = e;
        }
        const size_t n = _entries.size();
        for (size_t i = 0; i < n; ++i) {
            const Entry& a = _entries[i];
            if (a.minZ == kOut) break;  // the rest are out too
            for (size_t j = i + 1; j < n && _entries[j].minZ <= a.maxZ; ++j) {
                const Entry& b = _entries[j];
                if (b.minX <= a.maxX && a.minX <= b.maxX && b.minY <= a.maxY && a.minY <= b.maxY)
                    onPair(a.id, b.id);
            }
        }
    }

private:
    static constexpr float kOut = std::numeric_limits<float>::infinity();
    struct Entry {
        float minZ, maxZ, minX, maxX, minY, maxY;
        uint32_t id;
    };
    std::vector<Entry> _entries;
};

}  // namespace wx
