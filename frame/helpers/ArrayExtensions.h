#pragma once

#include <concepts>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace Shared {

/// Constant-time removal from lists whose order does not matter: the last element moves into the
/// hole. Each form returns whether it removed something; an index out of range, or an item or
/// predicate that nothing in the list matches, leaves the list as it is.
///
/// An integer argument is always an index: lists of numbers have no by-item form, so that
/// `RemoveBySwap(list, 3)` can never silently mean the value 3.
struct ArrayExtensions {
    template <class T>
    static bool RemoveBySwap(std::vector<T>& list, size_t index) {
        if (index >= list.size()) {
            return false;
        }
        if (index + 1 != list.size()) {
            list[index] = std::move(list.back());
        }
        list.pop_back();
        return true;
    }

    /// Removes the first element equal to the item.
    template <class T, class U>
    requires(std::same_as<std::remove_cvref_t<U>, T> && !std::is_arithmetic_v<T> &&
             std::equality_comparable<T>) static bool RemoveBySwap(std::vector<T>& list, const U& item) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] == item) {
                return RemoveBySwap(list, i);
            }
        }
        return false;
    }

    /// Removes the first element the predicate matches.
    template <class T, class Predicate>
    requires(!std::same_as<std::remove_cvref_t<Predicate>, T> &&
             std::predicate<Predicate&, const T&>) static bool RemoveBySwap(std::vector<T>& list,
                                                                            Predicate predicate) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (predicate(std::as_const(list[i]))) {
                return RemoveBySwap(list, i);
            }
        }
        return false;
    }

    /// Swaps two elements of a vector or array; nothing when either index is out of range.
    template <class List>
    static void SwapValues(List& list, size_t index1, size_t index2) {
        if (index1 >= list.size() || index2 >= list.size()) {
            return;
        }
        using std::swap;
        swap(list[index1], list[index2]);
    }
};

}  // namespace Shared
