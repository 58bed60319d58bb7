#pragma once

#include "platform/core/math/Mathf.h"
#include "platform/core/math/Vector3.h"

namespace MainProject::WalkGeometry {

/// Squared distance over the ground (x and z only): what the walks' arrival limits are compared with.
inline float SqrHorizontalDistance(Engine::Vector3 a, Engine::Vector3 b) {
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    return dx * dx + dz * dz;
}

/// `v` laid flat (y = 0) and of unit length; zero when it has no horizontal part.
inline Engine::Vector3 HorizontalDirection(Engine::Vector3 v) {
    return Engine::Vector3(v.x, 0.0f, v.z).Normalized();
}

/// `v` turned about the vertical axis, clockwise seen from above (forward toward right) for a positive
/// angle; its height is kept.
inline Engine::Vector3 TurnClockwise(Engine::Vector3 v, float degrees) {
    const float radians = degrees * Engine::Mathf::Deg2Rad;
    const float cosine = Engine::Mathf::Cos(radians);
    const float sine = Engine::Mathf::Sin(radians);
    return {v.x * cosine + v.z * sine, v.y, -v.x * sine + v.z * cosine};
}

}  // namespace MainProject::WalkGeometry
