#pragma once

#include "platform/core/math/Vector3.h"

namespace MainProject {

/// How fast a car is going, as its sounds, run-over damage and the gameplay camera read it.
class ICarMoveSpeed {
public:
    virtual ~ICarMoveSpeed() = default;
    /// The body's speed, metres per second, >= 0.
    virtual float MoveSpeed() const = 0;
    /// The body's velocity, metres per second in world axes.
    virtual Engine::Vector3 MoveVelocity() const = 0;
};

}  // namespace MainProject
