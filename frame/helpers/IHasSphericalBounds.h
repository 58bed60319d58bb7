#pragma once

#include "frame/helpers/SphericalBounds.h"

namespace Helpers {

/// Something that can tell the sphere it occupies (citizen spawn zones).
class IHasSphericalBounds {
public:
    virtual ~IHasSphericalBounds() = default;
    virtual Helpers::SphericalBounds SphericalBounds() const = 0;
};

}  // namespace Helpers
