#pragma once
// Generational handles: an index into a slot table plus the slot's generation when the handle was
// made. Zero generation means "none"; a slot's generation moves on when its occupant dies, so a
// stale handle reads as missing instead of dangling.

#include <cstdint>
#include <functional>
#include <vector>

namespace wx {

template <class Tag>
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;  ///< 0: no handle

    explicit operator bool() const { return generation != 0; }
    bool operator==(const Handle&) const = default;
};

struct ObjectTag;
struct ComponentTag;
struct RoutineTag;
struct TweenTag;
using ObjectHandle = Handle<ObjectTag>;
using ComponentHandle = Handle<ComponentTag>;
using RoutineHandle = Handle<RoutineTag>;
using TweenHandle = Handle<TweenTag>;

/// A table of slots addressed by generational handles. Slots are reused after Free.
template <class T, class Tag>
class SlotTable {
public:
    using H = Handle<Tag>;

    H Add(T value) {
        uint32_t index;
        if (!_free.empty()) {
            index = _free.back();
            _free.pop_back();
        } else {
            index = static_cast<uint32_t>(_slots.size());
            _slots.push_back({});
        }
        Slot& s = _slots[index];
        s.value = std::move(value);
        s.live = true;
        return {index, s.generation};
    }
    /// The value of a live handle, nullptr when the handle is none or stale.
    T* Get(H h) {
        if (!h || h.index >= _slots.size()) return nullptr;
        Slot& s = _slots[h.index];
        return (s.live && s.generation == h.generation) ? &s.value : nullptr;
    }
    const T* Get(H h) const { return const_cast<SlotTable*>(this)->Get(h); }
    void Free(H h) {
        if (!Get(h)) return;
        Slot& s = _slots[h.index];
        s.live = false;
        s.value = T{};
        if (++s.generation == 0) s.generation = 1;
        _free.push_back(h.index);
    }
    template <class F>
    void ForEach(F&& f) {
        for (uint32_t i = 0; i < _slots.size(); ++i)
            if (_slots[i].live) f(H{i, _slots[i].generation}, _slots[i].value);
    }
    size_t LiveCount() const { return _slots.size() - _free.size(); }

private:
    struct Slot {
        T value{};
        uint32_t generation = 1;
        bool live = false;
    };
    std::vector<Slot> _slots;
    std::vector<uint32_t> _free;
};

}  // namespace wx
