#pragma once

#include <cstddef>
#include <functional>

#include "platform/core/math/Vector3.h"

namespace Helpers {

/// A bounding sphere.
struct SphericalBounds {
    Engine::Vector3 Position;  ///< centre, world space, metres
    float Radius = 0;          ///< metres, >= 0

    /// The sphere spanning both: one of the two when it already holds the other. Two equal spheres
    /// on the same centre give radius 0.
    SphericalBounds Merge(const SphericalBounds& other) const;

    /// The position compares exactly, not within the vector's usual tolerance.
    bool operator==(const SphericalBounds& other) const {
        return Engine::Vector3::ExactlyEqual(Position, other.Position) && Radius == other.Radius;
    }
    size_t Hash() const;
};

}  // namespace Helpers

template <>
struct std::hash<Helpers::SphericalBounds> {
    size_t operator()(const Helpers::SphericalBounds& bounds) const { return bounds.Hash(); }
};
