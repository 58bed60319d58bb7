#pragma once

#include <limits>
#include <string>

namespace Engine {

/// The values a number field accepts, declared beside the field in `VisitFields`:
///
///     visit("OffsetTime", OffsetTime, FieldRange::Above(0));
///
/// An authored value outside it gives one error line when the file loads and the field keeps its
/// default, so a bad value is found when the data is read rather than when it is first used. Applies to
/// numbers and to each element of a list of numbers.
struct FieldRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minIncluded = true;
    bool maxIncluded = true;

    static constexpr FieldRange Above(double bound) { return {bound, Unbounded(), false, true}; }
    static constexpr FieldRange AtLeast(double bound) { return {bound, Unbounded(), true, true}; }
    static constexpr FieldRange AtMost(double bound) { return {-Unbounded(), bound, true, true}; }
    /// Both ends included.
    static constexpr FieldRange Between(double low, double high) { return {low, high, true, true}; }

    constexpr bool Contains(double value) const {
        // NaN is inside no range.
        return (minIncluded ? value >= min : value > min) && (maxIncluded ? value <= max : value < max);
    }
    /// "above 0", "at least 0", "at most 1", "from 0 to 1".
    std::string Describe() const;

private:
    static constexpr double Unbounded() { return std::numeric_limits<double>::infinity(); }
};

}  // namespace Engine
