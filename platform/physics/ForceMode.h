#pragma once

namespace Engine {

/// How a force or torque given to a body is applied. The numbers are the authored values.
enum class ForceMode {
    Force = 0,           ///< newtons (newton-metres): spread over the next physics step, mass counts
    Impulse = 1,         ///< newton-seconds: applied at once, mass counts
    VelocityChange = 2,  ///< metres per second (radians per second): applied at once, mass ignored
    Acceleration = 5,    ///< metres per second squared: spread over the next physics step, mass ignored
};

}  // namespace Engine
