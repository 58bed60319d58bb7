#pragma once

#include <optional>

#include "support/FakeUnit.h"
#include "units/movement/IUnitMoveController.h"

namespace Testing {

/// Locomotion that stands still: it reports the velocity the test sets and remembers the speed it was
/// asked for.
class FakeMove : public MainProject::UnitPart::IUnitMoveController {
public:
    std::optional<Engine::Vector3> MoveDirection() const override { return std::nullopt; }
    Engine::Vector3 Velocity() const override { return velocity; }
    void SetKinematicState(bool) override {}
    void SetTriggerState(bool) override {}
    MainProject::UnitPart::SpeedData CurrentSpeedData() const override { return {}; }
    void SetCurrentSpeedData(MainProject::UnitPart::SpeedData) override {}
    MainProject::UnitPart::UnitMovementState MovementState() const override { return {}; }
    void SetMovementState(MainProject::UnitPart::UnitMovementState) override {}
    MainProject::UnitPart::SpeedState SpeedState() const override { return speed; }
    void SetSpeedState(MainProject::UnitPart::SpeedState value) override { speed = value; }
    void AddForce(Engine::Vector3, Engine::ForceMode) override {}
    Shared::TokenFloat& SpeedModifiers() override { return modifiers; }
    bool IsOnGround() const override { return true; }
    Engine::Event<bool>& OnGroundChange() override { return groundChange; }

    Engine::Vector3 velocity;
    MainProject::UnitPart::SpeedState speed = MainProject::UnitPart::SpeedState::Normal;

private:
    Shared::TokenFloat modifiers{1.0f};
    Engine::Event<bool> groundChange;
};

/// A player body that moves as the test says and may die.
class MovingUnit : public FakeUnit {
public:
    MainProject::UnitPart::IUnitMoveController* UnitMoveController() const override { return &move; }
    bool IsAlive() const override { return alive; }

    mutable FakeMove move;
    bool alive = true;
};

}  // namespace Testing
