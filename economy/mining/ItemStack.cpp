/*
 * Scales, clamps, prints and hashes a currency count; both float operators compute in double and
 * share FloorToCount, which decides what a result that no int can hold becomes.
 */
#include "economy/mining/ItemStack.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace MainProject {
namespace {

/// The floor as a count; results no int holds (a zero divisor, NaN) give 0.
int FloorToCount(double value) {
    const double floored = std::floor(value);
    // The range test has to precede the cast, since converting an out-of-range double to int is
    // undefined.
    if (!std::isfinite(floored) || floored < std::numeric_limits<int>::min() ||
        floored > std::numeric_limits<int>::max()) {
        return 0;
    }
    return static_cast<int>(floored);
}

}  // namespace

int ItemStack::operator*(float value) const {
    return FloorToCount(static_cast<double>(Count) * value);
}

int ItemStack::operator/(float value) const {
    return FloorToCount(static_cast<double>(Count) / value);
}

ItemStack ItemStack::Clamp(int min, int max) const {
    // std::clamp needs min <= max, so a reversed range shrinks to min: Clamp(5, 2) gives 5 for
    // every count.
    return {ItemType, std::clamp(Count, min, std::max(min, max))};
}

std::string ItemStack::ToString() const {
    return "[" + std::string(CurrencyTypeName(ItemType)) + ":" + std::to_string(Count) + "]";
}

size_t ItemStack::GetHashCode() const {
    const size_t typeHash = std::hash<int>()(static_cast<int>(ItemType));
    return static_cast<size_t>(Count) ^ (typeHash * 397u);
}

}  // namespace MainProject
