#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "frame/values/TokenFloat.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/math/Vector3.h"
#include "platform/physics/ForceMode.h"
#include "units/movement/IUnitMoveController.h"

namespace Testing {

/// Locomotion that nothing drives: it reports the velocity, movement state and ground the test sets,
/// remembers the speed it is asked for, records the pushes it is given and counts how often its speed
/// factors are reached (a factor of 1 must not touch them at all).
class FakeLocomotion : public MainProject::UnitPart::IUnitMoveController {
public:
    std::optional<Engine::Vector3> MoveDirection() const override { return std::nullopt; }
    Engine::Vector3 Velocity() const override { return velocity; }
    void SetKinematicState(bool) override {}
    void SetTriggerState(bool) override {}
    MainProject::UnitPart::SpeedData CurrentSpeedData() const override { return {}; }
    void SetCurrentSpeedData(MainProject::UnitPart::SpeedData) override {}
    MainProject::UnitPart::UnitMovementState MovementState() const override { return state; }
    void SetMovementState(MainProject::UnitPart::UnitMovementState value) override { state = value; }
    MainProject::UnitPart::SpeedState SpeedState() const override { return speed; }
    void SetSpeedState(MainProject::UnitPart::SpeedState value) override { speed = value; }
    void AddForce(Engine::Vector3 force, Engine::ForceMode mode) override {
        pushes.emplace_back(force, mode);
    }
    Shared::TokenFloat& SpeedModifiers() override {
        ++speedModifierReads;
        return speedModifiers;
    }
    bool IsOnGround() const override { return onGround; }
    Engine::Event<bool>& OnGroundChange() override { return onGroundChange; }

    /// A landing or a take-off, raised as the ground test raises it.
    void SetOnGround(bool value) {
        onGround = value;
        onGroundChange.Raise(value);
    }

    Engine::Vector3 velocity;
    MainProject::UnitPart::UnitMovementState state = MainProject::UnitPart::UnitMovementState::Default;
    MainProject::UnitPart::SpeedState speed = MainProject::UnitPart::SpeedState::Normal;
    std::vector<std::pair<Engine::Vector3, Engine::ForceMode>> pushes;
    Shared::TokenFloat speedModifiers{1.0f};
    int speedModifierReads = 0;

private:
    bool onGround = true;
    Engine::Event<bool> onGroundChange;
};

/// The same locomotion as a component of the unit's object, also placeable from template data.
class FakeLocomotionComponent : public Engine::Component, public FakeLocomotion {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace Testing
