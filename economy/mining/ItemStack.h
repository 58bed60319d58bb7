#pragma once

#include <cstddef>
#include <string>

#include "frame/currency/CurrencyType.h"

namespace MainProject {

/// A count of one currency, with the arithmetic of counts: comparisons other than equality and the
/// sums look at the counts only; the left operand's type is kept.
struct ItemStack {
    CurrencyType ItemType = CurrencyType::None;
    int Count = 0;

    ItemStack operator+() const { return *this; }
    ItemStack operator-() const { return {ItemType, -Count}; }
    bool operator==(const ItemStack&) const = default;
    bool operator<(const ItemStack& other) const { return Count < other.Count; }
    bool operator>(const ItemStack& other) const { return Count > other.Count; }
    bool operator<=(const ItemStack& other) const { return Count <= other.Count; }
    bool operator>=(const ItemStack& other) const { return Count >= other.Count; }

    ItemStack operator+(const ItemStack& other) const { return {ItemType, Count + other.Count}; }
    ItemStack operator-(const ItemStack& other) const { return {ItemType, Count - other.Count}; }
    ItemStack operator+(int value) const { return {ItemType, Count + value}; }
    ItemStack operator-(int value) const { return {ItemType, Count - value}; }
    ItemStack operator*(int value) const { return {ItemType, Count * value}; }
    /// Whole-number division; a zero divisor leaves the count at 0 instead of faulting.
    ItemStack operator/(int value) const { return {ItemType, value != 0 ? Count / value : 0}; }
    /// The floor of the scaled count (0 when no count holds it).
    int operator*(float value) const;
    /// The floor of the divided count (0 for a zero divisor).
    int operator/(float value) const;

    /// A negative count becomes 0.
    ItemStack ClampToPositive() const { return {ItemType, Count < 0 ? 0 : Count}; }
    ItemStack Clamp(int min, int max) const;
    /// "[Type:Count]".
    std::string ToString() const;
    size_t GetHashCode() const;
};

inline int operator+(int value, const ItemStack& stack) {
    return value + stack.Count;
}
inline int operator-(int value, const ItemStack& stack) {
    return value - stack.Count;
}

}  // namespace MainProject

template <>
struct std::hash<MainProject::ItemStack> {
    size_t operator()(const MainProject::ItemStack& stack) const { return stack.GetHashCode(); }
};
