/*
 * Drives a car by writing motor torque, brake torque and steer angle into its wheel colliders.
 * FixedUpdate advances the brake timer and then passes the input to MovementUpdate; the Proceed
 * methods and the speed getters override hooks of the base class. Two pieces of state carry over
 * between steps: currentBrakeTime, which is the position on the brake curve, and breakForce, which
 * keeps that timer running after a forced brake. Awake subscribes to the car's events that set and
 * clear breakForce, and OnDestroy drops those subscriptions.
 */
#include "citylife/cars/WheelsVehicleController.h"

#include "citylife/cars/CarObject.h"
#include "citylife/cars/ICarDustController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(WheelsVehicleController);

void WheelsVehicleController::Awake() {
    Engine::Rigidbody* rigidbody = body.Get();
    // The marker's world position is converted into the body's local space, so the marker need not
    // be a direct child of the body.
    if (rigidbody != nullptr && centerOfMass) {
        rigidbody->SetCenterOfMass(
            rigidbody->GetTransform().InverseTransformPoint(centerOfMass->GetTransform().Position()));
    }
    // Tire mass and forward stiffness are copied into the colliders once, here; a later change to
    // vehicleData does not reach the wheels through this class.
    for (WheelInfo& wheel : wheels) {
        if (Engine::WheelCollider* collider = wheel.Wheel.Get()) {
            collider->Mass = vehicleData.TireMass;
            collider->ForwardFriction.Stiffness = vehicleData.TireStifness;
        }
    }
    // The car's own parts, on this object or the car's root above it; the car itself may stand in a
    // group of the level.
    inputProvider = GetComponentInParent<ICarInputProvider>(true);
    carObject = GetComponentInParent<CarObject>(true);
    if (CarObject* car = carObject.Get()) {
        car->ForceBrake.Subscribe(this, &WheelsVehicleController::ForceBrake);
        car->OnDriverChanged.Subscribe(this, &WheelsVehicleController::OnDriverChanged);
    }
}

void WheelsVehicleController::OnDestroy() {
    if (CarObject* car = carObject.Get()) {
        car->ForceBrake.UnsubscribeAll(this);
        car->OnDriverChanged.UnsubscribeAll(this);
    }
}

ICarInputProvider* WheelsVehicleController::InputProvider() {
    if (!inputProvider) {
        // Added after the wake (a car put together in code): looked up until found.
        inputProvider = GetComponentInParent<ICarInputProvider>(true);
    }
    return inputProvider.Get();
}

void WheelsVehicleController::FixedUpdate() {
    ICarInputProvider* input = InputProvider();
    // Without an input the step ends before the timer and the wheels are touched, so the colliders
    // keep the values last written to them.
    if (input == nullptr) {
        return;
    }
    // The timer moves before MovementUpdate because ProceedNoMovementLogic reads it in the same
    // step. With a fixed step of 0.02 s, ten braking steps reach 0.2 s; one step without braking
    // returns it to 0, so the next braking starts at the beginning of the curve.
    if (input->IsBreaking() || breakForce) {
        currentBrakeTime += Engine::Time::FixedDeltaTime();
    } else {
        currentBrakeTime = 0.0f;
    }
    MovementUpdate(*input);
}

void WheelsVehicleController::ForceBrake() {
    if (ICarInputProvider* input = InputProvider()) {
        input->SetTransmissionState(MainProject::TransmissionState::Neutral);
    }
    // Set even when no input was found, so the brake request is kept until one turns up.
    breakForce = true;
}

// Clears the flag but leaves the gear in the Neutral that ForceBrake chose.
void WheelsVehicleController::OnDriverChanged() {
    breakForce = false;
}

float WheelsVehicleController::CurrentMoveSpeed() const {
    const Engine::Rigidbody* rigidbody = body.Get();
    return rigidbody != nullptr ? rigidbody->Velocity().Magnitude() : 0.0f;
}

Engine::Vector3 WheelsVehicleController::CurrentMoveVelocity() const {
    const Engine::Rigidbody* rigidbody = body.Get();
    return rigidbody != nullptr ? rigidbody->Velocity() : Engine::Vector3();
}

void WheelsVehicleController::ProceedBreakingLogic() {
    if (wheels.empty()) {
        return;
    }
    const Engine::WheelCollider* first = wheels[0].Wheel.Get();
    // The test is signed: 25 rpm forward brakes, while 20 rpm, standstill or a wheel already
    // rolling backward leaves the wheels alone.
    if (first == nullptr || first->Rpm() <= REVERSE_BRAKE_RPM) {
        return;
    }
    for (WheelInfo& wheel : wheels) {
        if (Engine::WheelCollider* collider = wheel.Wheel.Get()) {
            // With the default force of 5 this gives 500 per wheel. It stays on the collider until
            // one of the two methods below overwrites it.
            collider->BrakeTorque = maxBreakForce * REVERSE_BRAKE_FACTOR;
        }
    }
}

void WheelsVehicleController::ProceedMovementWithAngle(float angle, bool moveForward) {
    if (ICarDustController* dust = dustController.Get()) {
        dust->ProceedMovement(moveForward, anglesDifference, MoveSpeed(), false);
    }
    for (WheelInfo& wheel : wheels) {
        if (Engine::WheelCollider* collider = wheel.Wheel.Get()) {
            // A collider keeps its last brake torque, so without this reset an earlier brake would
            // work against the motor.
            collider->BrakeTorque = 0.0f;
            collider->MotorTorque =
                moveForward ? vehicleData.MaxMotorTorque : -vehicleData.MaxBackMotorTorque;
            if (wheel.UseSteering) {
                // Rolling backward turns the car the opposite way for the same wheel angle, so the
                // sign flips: 15 degrees becomes -15 and the nose still swings toward the wanted
                // side.
                collider->SteerAngle = moveForward ? angle : -angle;
            }
        }
        UpdateWheelVisual(wheel);
    }
}

void WheelsVehicleController::ProceedNoMovementLogic() {
    // A curve value of 0.5 with a maximum of 5 gives 2.5. At time 0 the curve is not asked, so a
    // curve that starts above 0 cannot brake a car whose brake is not held.
    const float brake =
        currentBrakeTime > 0.0f ? brakeCurve.Evaluate(currentBrakeTime) * maxBreakForce : 0.0f;
    for (WheelInfo& wheel : wheels) {
        if (Engine::WheelCollider* collider = wheel.Wheel.Get()) {
            collider->MotorTorque = 0.0f;
            if (wheel.UseSteering) {
                collider->SteerAngle = 0.0f;
            }
            collider->BrakeTorque = brake;
        }
        UpdateWheelVisual(wheel);
    }
    if (ICarDustController* dust = dustController.Get()) {
        dust->SetDriftState(brake > 0.0f);
    }
}

void WheelsVehicleController::UpdateWheelVisual(const WheelInfo& wheel) {
    const Engine::WheelCollider* collider = wheel.Wheel.Get();
    Engine::SceneObject* visual = wheel.Visual.Get();
    if (collider == nullptr || visual == nullptr) {
        return;
    }
    // The pose is written into both members, but just the rotation is used; the mesh's position is
    // not changed here. With a frame time of 0.02 s and a speed of 2, the mesh turns 4% of the
    // remaining way per call.
    collider->GetWorldPose(worldPosition, worldRotation);
    Engine::Transform& shown = visual->GetTransform();
    shown.SetRotation(Engine::Quaternion::Slerp(shown.Rotation(), worldRotation,
                                                Engine::Time::DeltaTime() * wheelsVisualRotationSpeed));
}

}  // namespace MainProject
