#pragma once
// A record that keeps only its newest entries (the log, played haptics, analytics lines), so a
// long run holds a fixed amount however long it plays, and says how many older ones it let go.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace wx {

template <class T>
class BoundedTail {
public:
    // Room for the first entries up front: recording them in play does not grow the list.
    explicit BoundedTail(size_t capacity) : _capacity(capacity > 0 ? capacity : 1) {
        _items.reserve(std::min<size_t>(_capacity, kFirstRoom));
    }

    void Push(T item) {
        if (_items.size() >= _capacity) {
            _items.erase(_items.begin());
            ++_dropped;
        }
        _items.push_back(std::move(item));
    }
    /// Takes back the newest `count` entries (those still kept).
    void DropNewest(size_t count) { _items.resize(_items.size() - std::min(count, _items.size())); }
    /// The newest entries, oldest first.
    const std::vector<T>& Items() const { return _items; }
    /// Entries let go to keep the bound.
    size_t Dropped() const { return _dropped; }
    size_t Capacity() const { return _capacity; }

private:
    static constexpr size_t kFirstRoom = 256;
    size_t _capacity;
    std::vector<T> _items;
    size_t _dropped = 0;
};

}  // namespace wx
