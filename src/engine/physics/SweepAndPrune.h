#pragma once
// Sort-and-sweep broadphase along Z, the track's long axis. The list stays sorted between steps;
// bodies move only a little per step, so an insertion sort restores the order in near linear time,
// and the sweep meets only neighbours along the track. Each entry carries a small role (0..7) and
// the caller says which pairs of roles may meet, so pairs that can never matter (two static solids,
// say) are passed over inside the sweep.

#include "engine/render/Bounds.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace wx {

class SweepAndPrune {
public:
    void Insert(uint32_t id) { _entries.push_back({kOut, kOut, 0, 0, 0, 0, id, 0}); }
    void Erase(uint32_t id) {
        _entries.erase(
            std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; }));
    }
    size_t Size() const { return _entries.size(); }

    /// Bit roleA * 8 + roleB of a mask: entries of those roles may meet (set both orders).
    static constexpr uint64_t MeetBit(unsigned roleA, unsigned roleB) {
        return uint64_t{1} << (roleA * 8 + roleB);
    }

    /// Refreshes every entry from boundsOf(id) (an empty Bounds keeps the id out of this sweep) and
    /// roleOf(id), re-sorts, and calls onPair(idA, idB) once for each pair whose roles may meet by
    /// `meets` (MeetBit) and whose boxes overlap on all axes.
    template <class BoundsOf, class RoleOf, class OnPair>
    void FindPairs(BoundsOf&& boundsOf, RoleOf&& roleOf, uint64_t meets, OnPair&& onPair) {
        for (Entry& e : _entries) {
            const Bounds& b = boundsOf(e.id);
            e.role = roleOf(e.id);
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
            if (!(_entries[i - 1].minZ > _entries[i].minZ)) continue;  // most stay where they were
            const Entry e = _entries[i];
            size_t j = i;
            for (; j > 0 && _entries[j - 1].minZ > e.minZ; --j) _entries[j] = _entries[j - 1];
            _entries[j] = e;
        }
        const size_t n = _entries.size();
        for (size_t i = 0; i < n; ++i) {
            const Entry& a = _entries[i];
            if (a.minZ == kOut) break;  // the rest are out too
            const uint64_t meetsA = meets >> (a.role * 8u);
            for (size_t j = i + 1; j < n && _entries[j].minZ <= a.maxZ; ++j) {
                const Entry& b = _entries[j];
                if ((meetsA >> b.role & 1u) && b.minX <= a.maxX && a.minX <= b.maxX && b.minY <= a.maxY &&
                    a.minY <= b.maxY)
                    onPair(a.id, b.id);
            }
        }
    }

private:
    static constexpr float kOut = std::numeric_limits<float>::infinity();
    struct Entry {
        float minZ, maxZ, minX, maxX, minY, maxY;
        uint32_t id;
        uint8_t role;
    };
    std::vector<Entry> _entries;
};

}  // namespace wx
