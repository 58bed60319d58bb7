/*
 * Folds spheres left to right through Merge, seeding the result with the first usable one.
 */
#include "frame/helpers/SphericalBoundsExtensions.h"

namespace Helpers {

SphericalBounds SphericalBoundsExtensions::SphericalBoundsAround(std::span<const SphericalBounds> bounds) {
    if (bounds.empty()) {
        return SphericalBounds{};
    }
    SphericalBounds result = bounds[0];
    for (size_t i = 1; i < bounds.size(); ++i) {
        result = result.Merge(bounds[i]);
    }
    return result;
}

SphericalBounds SphericalBoundsExtensions::SphericalBoundsAround(
    std::span<const IHasSphericalBounds* const> things) {
    SphericalBounds result;
    bool first = true;
    for (const IHasSphericalBounds* thing : things) {
        if (thing == nullptr) {
            continue;
        }
        // The first non-null thing replaces the default sphere, as merging with it would pull the
        // origin in: a lone sphere at x 10 with radius 1 would become centre 5.5, radius 5.5.
        result = first ? thing->SphericalBounds() : result.Merge(thing->SphericalBounds());
        first = false;
    }
    return result;
}

}  // namespace Helpers
