#pragma once

#include <vector>

#include "citylife/cars/BaseVehicleController.h"
#include "citylife/cars/WheelInfo.h"
#include "platform/core/math/Quaternion.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/AnimationCurve.h"

namespace MainProject {

class CarObject;
class ICarDustController;

/// The drive model on simulated wheels: steers the steered wheels toward the wanted heading, gives
/// every wheel a fixed motor torque forward or backward, brakes along `brakeCurve` while the input is
/// released, and stops a car rolling forward before it backs away.
class WheelsVehicleController : public BaseVehicleController {
public:
    /// Forward spin of wheel 0, revolutions per minute, above which reverse brakes first.
    static constexpr float REVERSE_BRAKE_RPM = 20.0f;
    /// Factor on `maxBreakForce` for the reverse gear's brake.
    static constexpr float REVERSE_BRAKE_FACTOR = 100.0f;

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    /// Requested through the car's `ForceBrake`: gear Neutral, and brakes until the driver changes.
    void ForceBrake();
    bool IsForceBraking() const { return breakForce; }
    /// Seconds the input has been released (or the forced brake held), 0 while driving.
    float CurrentBrakeTime() const { return currentBrakeTime; }
    const std::vector<WheelInfo>& Wheels() const { return wheels; }

    template <class V>
    void VisitFields(V& visit) {
        BaseVehicleController::VisitFields(visit);
        visit("wheels", wheels);
        visit("body", body);
        visit("centerOfMass", centerOfMass);
        visit("wheelsVisualRotationSpeed", wheelsVisualRotationSpeed);
        visit("brakeCurve", brakeCurve);
        visit("maxBreakForce", maxBreakForce);
        visit("dustController", dustController);
    }

protected:
    float CurrentMoveSpeed() const override;
    Engine::Vector3 CurrentMoveVelocity() const override;
    void ProceedBreakingLogic() override;
    void ProceedMovementWithAngle(float angle, bool moveForward) override;
    void ProceedNoMovementLogic() override;

private:
    void OnDriverChanged();
    void UpdateWheelVisual(const WheelInfo& wheel);
    ICarInputProvider* InputProvider();

    std::vector<WheelInfo> wheels;  ///< entry 0 decides reverse braking
    Engine::Ref<Engine::Rigidbody> body;
    Engine::Ref<Engine::SceneObject> centerOfMass;  ///< may be empty: the body's own centre
    float wheelsVisualRotationSpeed = 2.0f;         ///< per second: how fast the meshes follow the wheels
    Engine::Ref<ICarInputProvider> inputProvider;
    Engine::AnimationCurve brakeCurve;  ///< brake factor over seconds of braking
    float maxBreakForce = 5.0f;         ///< newton metres per wheel at a brake factor of 1
    float currentBrakeTime = 0.0f;
    Engine::Ref<ICarDustController> dustController;  ///< may be empty
    bool breakForce = false;
    Engine::Ref<CarObject> carObject;  // whose events are heard
    Engine::Vector3 worldPosition;
    Engine::Quaternion worldRotation;
};

}  // namespace MainProject
