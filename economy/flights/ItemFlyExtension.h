#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace MainProject::ItemFlyExtension {

/// Removes the element at `index` in constant time by moving the last element into its place; the
/// order of the list is not kept.
template <class T>
void SmartRemove(std::vector<T>& list, size_t index) {
    if (index + 1 < list.size()) {
        list[index] = std::move(list.back());
    }
    list.pop_back();
}

}  // namespace MainProject::ItemFlyExtension
