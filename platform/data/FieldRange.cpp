/*
 * Turns a range's two ends into the wording that load errors quote, with an infinite end treated
 * as absent.
 */
#include "platform/data/FieldRange.h"

#include <cmath>
#include <cstdio>

namespace Engine {
namespace {

// Formats with %g, which drops trailing zeros: 0.5 gives "0.5" and 1 gives "1", not "1.000000".
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

std::string FieldRange::Describe() const {
    const bool low = std::isfinite(min);
    const bool high = std::isfinite(max);
    if (low && high) {
        if (minIncluded && maxIncluded) {
            return "from " + Number(min) + " to " + Number(max);
        }
        // One open end switches both to words: 0 excluded and 1 included gives "above 0 and at
        // most 1".
        return std::string(minIncluded ? "at least " : "above ") + Number(min) + " and " +
               (maxIncluded ? "at most " : "below ") + Number(max);
    }
    if (low) {
        return (minIncluded ? "at least " : "above ") + Number(min);
    }
    if (high) {
        return (maxIncluded ? "at most " : "below ") + Number(max);
    }
    return "any number";
}

}  // namespace Engine
