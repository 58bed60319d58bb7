#pragma once

#include "citylife/cars/ICarInputProvider.h"
#include "citylife/cars/ICarMoveSpeed.h"
#include "citylife/cars/VehicleData.h"
#include "platform/core/Component.h"

namespace MainProject {

/// A car's drive model, driven by a heading: every physics step it compares the input's world heading
/// with the car's own flat heading (its rear's in reverse) and lets the kind steer by the difference,
/// clamped to the car's steering lock.
class BaseVehicleController : public Engine::Component, public ICarMoveSpeed {
public:
    float MoveSpeed() const override { return CurrentMoveSpeed(); }
    Engine::Vector3 MoveVelocity() const override { return CurrentMoveVelocity(); }

    /// The wrapped difference, degrees, between the wanted heading and the car's, before clamping.
    float AnglesDifference() const { return anglesDifference; }
    float CurrentAngle() const { return currentAngle; }
    float EstimatedAngle() const { return estimatedAngle; }
    MainProject::TransmissionState LastTransmissionState() const { return transmissionState; }
    const MainProject::VehicleData& Data() const { return vehicleData; }

    template <class V>
    void VisitFields(V& visit) {
        visit("vehicleData", vehicleData);
    }

protected:
    virtual float CurrentMoveSpeed() const = 0;
    virtual Engine::Vector3 CurrentMoveVelocity() const = 0;
    /// The reverse gear's extra braking, after the common logic of the same step.
    virtual void ProceedBreakingLogic() = 0;
    /// Steers by `angle` (degrees, already clamped) and drives forward or backward.
    virtual void ProceedMovementWithAngle(float angle, bool moveForward) = 0;
    /// No heading or no gear: coast or brake.
    virtual void ProceedNoMovementLogic() = 0;

    /// One step of the heading logic for the input's gear and heading.
    void MovementUpdate(ICarInputProvider& input);
    void MovementCommonLogic(bool moveForward);

    MainProject::VehicleData vehicleData;
    float currentAngle = 0.0f;
    float estimatedAngle = 0.0f;
    Engine::Vector3 forward;
    Engine::Vector3 inputForward;
    MainProject::TransmissionState transmissionState = MainProject::TransmissionState::Neutral;
    float anglesDifference = 0.0f;
};

}  // namespace MainProject
