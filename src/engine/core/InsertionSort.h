#pragma once
// A stable in-place sort for the short lists sorted every frame (canvases, screen labels):
// std::stable_sort asks the heap for a buffer, this does not.

#include <utility>
#include <vector>

namespace wx {

template <class T, class Less>
void StableSortSmall(std::vector<T>& v, Less less) {
    for (size_t i = 1; i < v.size(); ++i) {
        T item = std::move(v[i]);
        size_t j = i;
        for (; j > 0 && less(item, v[j - 1]); --j) v[j] = std::move(v[j - 1]);
        v[j] = std::move(item);
    }
}

}  // namespace wx
