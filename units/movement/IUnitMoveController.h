#pragma once

#include <optional>

#include "frame/values/TokenFloat.h"
#include "platform/core/Event.h"
#include "platform/core/math/Vector3.h"
#include "platform/physics/ForceMode.h"
#include "units/movement/SpeedData.h"
#include "units/movement/SpeedState.h"
#include "units/movement/UnitMovementState.h"

namespace MainProject::UnitPart {

/// A unit's locomotion: a physics body pushed toward the input's velocity every physics step.
class IUnitMoveController {
public:
    virtual ~IUnitMoveController() = default;

    /// Unit-length direction of the current input (world space); none without input.
    virtual std::optional<Engine::Vector3> MoveDirection() const = 0;
    /// The body's velocity at the start of the last physics step, units per second.
    virtual Engine::Vector3 Velocity() const = 0;
    /// Kinematic bodies are moved by scripted interactions; turning it on also stops the body.
    virtual void SetKinematicState(bool state) = 0;
    virtual void SetTriggerState(bool state) = 0;
    virtual SpeedData CurrentSpeedData() const = 0;
    virtual void SetCurrentSpeedData(SpeedData data) = 0;
    virtual UnitMovementState MovementState() const = 0;
    virtual void SetMovementState(UnitMovementState state) = 0;
    virtual UnitPart::SpeedState SpeedState() const = 0;
    virtual void SetSpeedState(UnitPart::SpeedState state) = 0;
    /// Changes the body's velocity as the mode says; unknown modes change nothing.
    virtual void AddForce(Engine::Vector3 force, Engine::ForceMode mode) = 0;
    /// Factors on the current speed, default 1.
    virtual Shared::TokenFloat& SpeedModifiers() = 0;
    virtual bool IsOnGround() const = 0;
    /// Raised with the new state whenever the ground test changes it.
    virtual Engine::Event<bool>& OnGroundChange() = 0;
};

}  // namespace MainProject::UnitPart
