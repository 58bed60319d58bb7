#pragma once

// Engine-internal: what a wheel keeps between physics steps. Only the vehicle code includes it.

#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"

namespace Engine {

struct WheelState {
    bool registered = false;  ///< enabled and known to the world's vehicles
    float spin = 0.0f;        ///< radians per second, positive rolling forward
    float angle = 0.0f;       ///< radians rolled, for the pose
    bool grounded = false;
    bool stepped = false;  ///< the pose below is from a step
    Vector3 position;
    Quaternion rotation;
};

}  // namespace Engine
