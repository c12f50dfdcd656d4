#pragma once
// Welds the points of a cut: points closer than a tolerance become one, the first of them.

#include <algorithm>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace wx::MeshSlicer {

// Cells by key, open addressing: a cut asks for 27 cells a point and finds few, so a miss must be
// cheap. Each cell keeps its points in the order they came, a list through the welder's links.
class CellTable {
public:
    static constexpr uint32_t kEnd = UINT32_MAX;
    struct Slot {
        uint64_t key = kEmpty;
        uint32_t first = kEnd, last = kEnd;
    };

    const Slot* Find(uint64_t key) const {
        if (_slots.empty()) return nullptr;
        for (size_t i = Home(key);; i = (i + 1) & (_slots.size() - 1)) {
            if (_slots[i].key == key) return &_slots[i];
            if (_slots[i].key == kEmpty) return nullptr;
        }
    }
    Slot& Insert(uint64_t key) {
        if (2 * (_used + 1) > _slots.size()) {
            std::vector<Slot> old(std::max<size_t>(64, 2 * _slots.size()));
            old.swap(_slots);
            for (const Slot& s : old)
                if (s.key != kEmpty) Place(s.key) = s;
        }
        Slot& slot = Place(key);
        if (slot.key == kEmpty) {
            slot.key = key;
            ++_used;
        }
        return slot;
    }

private:
    static constexpr uint64_t kEmpty = UINT64_MAX;  // no key reaches it: they fill 63 bits

    size_t Home(uint64_t key) const {
        return static_cast<size_t>((key * 0x9e3779b97f4a7c15ull) >> 40) & (_slots.size() - 1);
    }
    Slot& Place(uint64_t key) {
        size_t i = Home(key);
        while (_slots[i].key != key && _slots[i].key != kEmpty) i = (i + 1) & (_slots.size() - 1);
        return _slots[i];
    }

    std::vector<Slot> _slots;
    size_t _used = 0;
};

// Merges points closer than the tolerance; the first point of a cluster stands for all of it.
class PointWelder {
public:
    explicit PointWelder(float tolerance) : _tolerance(tolerance) {}

    uint32_t Add(const glm::vec3& p) {
        const glm::ivec3 cell = Cell(p);
        // Cells two wide first: the 27 cells around a point lie in 8 of them, mostly empty.
        bool near = false;
        for (int dx = 0; dx <= 1 && !near; ++dx)
            for (int dy = 0; dy <= 1 && !near; ++dy)
                for (int dz = 0; dz <= 1 && !near; ++dz)
                    near = _blocks.Find(Key(Block(cell - 1) + glm::ivec3(dx, dy, dz))) != nullptr;
        if (near)
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dz = -1; dz <= 1; ++dz) {
                        const CellTable::Slot* slot = _cells.Find(Key(cell + glm::ivec3(dx, dy, dz)));
                        if (!slot) continue;
                        for (uint32_t id = slot->first; id != CellTable::kEnd; id = _nextInCell[id])
                            if (glm::length(_points[id] - p) <= _tolerance) return id;
                    }
        const auto id = static_cast<uint32_t>(_points.size());
        _points.push_back(p);
        _nextInCell.push_back(CellTable::kEnd);
        CellTable::Slot& slot = _cells.Insert(Key(cell));
        if (slot.first == CellTable::kEnd)
            slot.first = id;
        else
            _nextInCell[slot.last] = id;
        slot.last = id;
        _blocks.Insert(Key(Block(cell)));
        return id;
    }
    const std::vector<glm::vec3>& Points() const { return _points; }

private:
    glm::ivec3 Cell(const glm::vec3& p) const { return glm::ivec3(glm::floor(p / _tolerance)); }
    // Arithmetic shift: the block of cells 2k and 2k + 1, below zero too.
    static glm::ivec3 Block(const glm::ivec3& c) { return glm::ivec3(c.x >> 1, c.y >> 1, c.z >> 1); }
    static uint64_t Key(const glm::ivec3& c) {
        auto part = [](int v) { return static_cast<uint64_t>(static_cast<uint32_t>(v) & 0x1fffffu); };
        return part(c.x) | (part(c.y) << 21) | (part(c.z) << 42);
    }

    float _tolerance;
    std::vector<glm::vec3> _points;
    std::vector<uint32_t> _nextInCell;
    CellTable _cells, _blocks;
};

}  // namespace wx::MeshSlicer
