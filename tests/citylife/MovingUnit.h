#pragma once

#include "support/FakeLocomotion.h"
#include "support/FakeUnit.h"

namespace Testing {

/// A player body that moves as the test says and may die.
class MovingUnit : public FakeUnit {
public:
    MainProject::UnitPart::IUnitMoveController* UnitMoveController() const override { return &move; }
    bool IsAlive() const override { return alive; }

    mutable FakeLocomotion move;
    bool alive = true;
};

}  // namespace Testing
