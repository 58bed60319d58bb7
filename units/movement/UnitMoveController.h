#pragma once

#include <optional>

#include "frame/ids/IResetInObjectsPool.h"
#include "frame/values/TokenFloat.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/physics/BatchedRay.h"
#include "units/movement/IUnitInputProvider.h"
#include "units/movement/IUnitMoveController.h"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

namespace MainProject::UnitPart {

/// Moves a unit as a physics body: every physics step it pushes the body's velocity toward the input
/// provider's direction times the current speed, by a limited change per step. Needs a `Rigidbody` and a
/// collision shape on its object; without them it only keeps its state.
class UnitMoveController : public Engine::Component,
                           public virtual IUnitMoveController,
                           public virtual IResetInObjectsPool {
public:
    /// Extra height of the ground ray's start above the unit's feet, and extra ray length, units.
    static constexpr float GROUND_RAY_RAISE = 0.1f;
    /// Inputs whose squared length is at or below this count as no input.
    static constexpr float MIN_INPUT_SQR_LENGTH = 0.01f;
    /// Shorter inputs give a zero move direction.
    static constexpr float MIN_NORMALIZE_LENGTH = 0.00001f;

    template <class V>
    void VisitFields(V& visit) {
        visit("defaultSpeedData", defaultSpeedData);
        visit("moveSpeedChange", moveSpeedChange);
        visit("airControlFactor", airControlFactor);
        visit("groundCheckDistance", groundCheckDistance);
        visit("stopWithoutInput", stopWithoutInput);
    }

    UnitMoveController();

    // IUnitMoveController, in its order.
    std::optional<Engine::Vector3> MoveDirection() const override { return moveDirection; }
    Engine::Vector3 Velocity() const override { return velocity; }
    void SetKinematicState(bool state) override;
    void SetTriggerState(bool state) override;
    SpeedData CurrentSpeedData() const override { return currentSpeedData; }
    void SetCurrentSpeedData(SpeedData data) override { currentSpeedData = data; }
    UnitMovementState MovementState() const override { return movementState; }
    void SetMovementState(UnitMovementState state) override { movementState = state; }
    UnitPart::SpeedState SpeedState() const override { return speedState; }
    void SetSpeedState(UnitPart::SpeedState state) override { speedState = state; }
    void AddForce(Engine::Vector3 force, Engine::ForceMode mode) override;
    Shared::TokenFloat& SpeedModifiers() override { return speedModifiers; }
    bool IsOnGround() const override { return isOnGround; }
    Engine::Event<bool>& OnGroundChange() override { return onGroundChange; }

    void ResetInObjectsPool() override;

    /// Run or normal speed of the current speed data times the speed factors, units per second.
    float CurrentMoveSpeed() const;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    void CheckGround();

    SpeedData defaultSpeedData{1.5f, 3.0f};  // units per second
    float moveSpeedChange = 0.1f;   // largest velocity change per physics step, fraction of the current speed
    float airControlFactor = 0.2f;  // factor on that limit off the ground, 0..1
    float groundCheckDistance = 0.2f;  // units below the feet that still count as ground
    bool stopWithoutInput = true;      // off: a step with input leaves the body alone
    Engine::Ref<IUnitInputProvider> unitInputProvider;
    Engine::Ref<Engine::Rigidbody> body;
    Engine::Ref<Engine::Collider> collisionShape;
    bool isOnGround = true;
    SpeedData currentSpeedData;
    std::optional<Engine::Vector3> moveDirection;
    Engine::Vector3 velocity;
    UnitMovementState movementState = UnitMovementState::Default;
    UnitPart::SpeedState speedState = UnitPart::SpeedState::Normal;
    Shared::TokenFloat speedModifiers;
    Engine::Event<bool> onGroundChange;
    /// The ground ray, cast by the physics layer right after each step with every other unit's.
    Engine::BatchedRay groundRay;
};

}  // namespace MainProject::UnitPart
