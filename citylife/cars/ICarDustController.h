#pragma once

namespace MainProject {

/// The dust behind a car's wheels, as its drive model feeds it every physics step.
class ICarDustController {
public:
    virtual ~ICarDustController() = default;
    /// Driving: the direction, the steering difference in degrees, the speed in metres per second and
    /// whether the car brakes.
    virtual void ProceedMovement(bool moveForward, float anglesDifference, float speed, bool braking) = 0;
    /// Coasting or braking: drifting while the brakes hold.
    virtual void SetDriftState(bool drifting) = 0;
};

}  // namespace MainProject
