#pragma once

#include <cstdint>

#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"

namespace Engine {

/// The game's one seeded random stream. Its generator and its mapping to ranges are our own, so
/// one seed gives the same numbers on every machine and standard library. Seed 0 at start.
/// Main thread only.
class Random {
public:
    static void SetSeed(uint32_t seed);

    /// [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    /// [minInclusive, maxInclusive]; bounds given the wrong way round still give a value between them.
    static float Range(float minInclusive, float maxInclusive);
    /// [0, 1], both ends included.
    static float Value();

    /// A point of the solid unit ball; its magnitude is never above 1.
    static Vector3 InsideUnitSphere();
    /// A point of the unit disc; its magnitude is never above 1.
    static Vector2 InsideUnitCircle();
    /// A direction of length 1.
    static Vector3 OnUnitSphere();
};

}  // namespace Engine
