#pragma once

#include <span>

#include "frame/helpers/IHasSphericalBounds.h"
#include "frame/helpers/SphericalBounds.h"

namespace Helpers {

struct SphericalBoundsExtensions {
    /// The first bounds merged with each following one in order; zero bounds (origin, radius 0)
    /// for no bounds.
    static SphericalBounds SphericalBoundsAround(std::span<const SphericalBounds> bounds);
    /// The same over things that know their bounds; null entries are passed over.
    static SphericalBounds SphericalBoundsAround(std::span<const IHasSphericalBounds* const> things);
};

}  // namespace Helpers
