#pragma once

#include "platform/core/math/Geometry.h"

namespace Shared::Helpers {

/// Exact comparison: the safe area is re-laid out on any change the platform reports, however small.
inline bool SameRect(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace Shared::Helpers
