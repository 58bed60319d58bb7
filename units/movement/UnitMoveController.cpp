/*
 * Steers a physics body by correcting its velocity once per physics step. `FixedUpdate` refreshes
 * the ground state, reads the body's velocity and the input, and sends a limited correction
 * through `AddForce`, the same entry that outside pushes use. The speed behind both the goal and
 * the limit comes from `CurrentMoveSpeed`, so changing the speed state, speed data or factors
 * takes effect on the next step.
 */
#include "units/movement/UnitMoveController.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace MainProject::UnitPart {

TOWNHOLD_COMPONENT(UnitMoveController);

using Engine::Vector3;

UnitMoveController::UnitMoveController() : speedModifiers(1.0f) {}

void UnitMoveController::Awake() {
    unitInputProvider = GetComponent<IUnitInputProvider>();
    body = GetComponent<Engine::Rigidbody>();
    collisionShape = GetComponent<Engine::Collider>();
    currentSpeedData = defaultSpeedData;
    CheckGround();
}

float UnitMoveController::CurrentMoveSpeed() const {
    // With speeds of 1.5 and 3 and a combined factor of 0.5, walking gives 0.75 and running 1.5.
    const float speed =
        speedState == UnitPart::SpeedState::Run ? currentSpeedData.RunSpeed : currentSpeedData.NormalSpeed;
    return speed * speedModifiers.Value();
}

void UnitMoveController::AddForce(Vector3 force, Engine::ForceMode mode) {
    Engine::Rigidbody* rigidbody = body.Get();
    if (rigidbody == nullptr) {
        return;
    }
    // Written straight into the velocity rather than left to the physics engine, so a hit's push and the
    // step's own push both count at once and the next step reads the velocity they left.
    Vector3 change;
    // A force of 10 on a mass of 2 over 0.02 s adds 0.1 units per second as `Force`, 5 as
    // `Impulse`, 10 as `VelocityChange` and 0.2 as `Acceleration`. The last two leave the mass
    // out.
    switch (mode) {
        case Engine::ForceMode::Force:
            change = force * Engine::Time::DeltaTime() / rigidbody->Mass;
            break;
        case Engine::ForceMode::Impulse:
            change = force / rigidbody->Mass;
            break;
        case Engine::ForceMode::VelocityChange:
            change = force;
            break;
        case Engine::ForceMode::Acceleration:
            change = force * Engine::Time::DeltaTime();
            break;
        default:
            return;
    }
    rigidbody->SetVelocity(rigidbody->Velocity() + change);
}

void UnitMoveController::SetKinematicState(bool state) {
    Engine::Rigidbody* rigidbody = body.Get();
    if (rigidbody == nullptr) {
        return;
    }
    if (state) {
        // Before the switch: a kinematic body ignores velocity writes.
        rigidbody->SetVelocity(Vector3::Zero());
    }
    rigidbody->IsKinematic = state;
}

void UnitMoveController::SetTriggerState(bool state) {
    if (Engine::Collider* shape = collisionShape.Get()) {
        shape->IsTrigger = state;
    }
}

void UnitMoveController::CheckGround() {
    Engine::RaycastHit hit;
    const bool onGround = groundRay.Cast(GetTransform(), GROUND_RAY_RAISE, groundCheckDistance, hit);
    if (onGround != isOnGround) {
        // Stored before the event is raised, so a listener that asks `IsOnGround` gets the new
        // answer. Steps without a change raise nothing.
        isOnGround = onGround;
        onGroundChange.Raise(onGround);
    }
}

void UnitMoveController::OnEnable() {
    groundRay.Start(GetTransform(), GROUND_RAY_RAISE, groundCheckDistance);
}

void UnitMoveController::FixedUpdate() {
    // Comes first because the limit on this step's velocity change depends on the ground state.
    CheckGround();
    Engine::Rigidbody* rigidbody = body.Get();
    // The velocity before this step's own push; `Velocity` reports this value until the next step.
    velocity = rigidbody != nullptr ? rigidbody->Velocity() : Vector3::Zero();

    const IUnitInputProvider* provider = unitInputProvider.Get();
    const std::optional<Vector3> rawInput =
        provider != nullptr ? provider->CurrentMoveDirection() : std::optional<Vector3>();
    // The squared limit of 0.01 means that an input no longer than 0.1 gives no move direction,
    // though its raw value still counts in the target below.
    const bool hasInput = rawInput.has_value() && rawInput->SqrMagnitude() > MIN_INPUT_SQR_LENGTH;
    if (hasInput) {
        const float length = rawInput->Magnitude();
        moveDirection = length > MIN_NORMALIZE_LENGTH ? *rawInput / length : Vector3::Zero();
    } else {
        moveDirection.reset();
    }
    if (hasInput && !stopWithoutInput) {
        return;
    }

    const float speed = CurrentMoveSpeed();
    // Not normalised: a half-pushed stick walks at half speed, and a tiny input brakes almost to rest.
    const Vector3 target = rawInput.has_value() ? *rawInput * speed : Vector3::Zero();
    // The vertical part is left to gravity: only the target's own vertical part is added.
    Vector3 change(target.x - velocity.x, target.y, target.z - velocity.z);
    // At speed 1.5 and a change of 0.1, a step may alter the velocity by 0.15 on the ground and,
    // with an air factor of 0.2, by 0.03 off it. Reaching full speed from rest on the ground thus
    // takes 10 steps. A speed of 0 makes the limit 0 as well, so the velocity is left as it is.
    const float limit = speed * moveSpeedChange * (isOnGround ? 1.0f : airControlFactor);
    const float length = change.Magnitude();
    if (length > limit) {
        // Scales the whole vector, so the correction keeps its direction.
        change = change * (limit / length);
    }
    AddForce(change, Engine::ForceMode::VelocityChange);
}

void UnitMoveController::OnDisable() {
    groundRay.Stop();
    moveDirection.reset();
    velocity = Vector3::Zero();
    // Back to the starting value without raising the event; a unit enabled in the air reports the
    // change at its next ground check.
    isOnGround = true;
}

void UnitMoveController::ResetInObjectsPool() {
    movementState = UnitMovementState::Default;
    speedState = UnitPart::SpeedState::Normal;
    currentSpeedData = defaultSpeedData;
    if (Engine::Rigidbody* rigidbody = body.Get()) {
        // Must precede the velocity write, which a kinematic body would ignore.
        rigidbody->IsKinematic = false;
        rigidbody->SetVelocity(Vector3::Zero());
    }
    SetTriggerState(false);
    speedModifiers.Reset();
}

}  // namespace MainProject::UnitPart
