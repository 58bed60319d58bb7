#pragma once

#include "citylife/ai/AiAction.h"

namespace MainProject {

namespace UnitPart {
class IUnit;
class IUnitInputProvider;
class IUnitMoveController;
}  // namespace UnitPart

/// Base of every action asset for units: valid only for a target that carries a unit.
class AiActionUnitBaseConfig : public AiActionConfig {
public:
    bool IsValidFor(ISceneObject& target) const override;
};

/// What the unit actions share without their asset type.
struct AiActionUnitParts {
    UnitPart::IUnit* Unit = nullptr;
    UnitPart::IUnitMoveController* MoveController = nullptr;
    UnitPart::IUnitInputProvider* InputProvider = nullptr;

    /// Looks the parts up on the target; without a unit, logs "Unit are null on action " + the name.
    static AiActionUnitParts Find(ISceneObject& target, const std::string& actionName);
    /// Leaves the unit standing at normal speed: one step that resets the speed and clears the input.
    static StepSequence StandStill(UnitPart::IUnitMoveController* moveController,
                                   UnitPart::IUnitInputProvider* inputProvider);
};

/// An action of a unit. Its interrupt sequence leaves the unit standing at normal speed; kinds with
/// their own interrupt yield `StandStill()` in it so theirs does too.
template <class TConfig>
class AiActionUnitBase : public AiActionWithConfig<TConfig> {
public:
    AiActionUnitBase(ISceneObject& target, const TConfig& config)
        : AiActionWithConfig<TConfig>(target, config),
          parts(AiActionUnitParts::Find(target, config.Name())) {}

    /// Null when the target carries no unit.
    UnitPart::IUnit* Unit() const { return parts.Unit; }
    UnitPart::IUnitMoveController* MoveController() const { return parts.MoveController; }
    UnitPart::IUnitInputProvider* InputProvider() const { return parts.InputProvider; }

protected:
    StepSequence InterruptImplementation() override { return StandStill(); }
    StepSequence StandStill() const {
        return AiActionUnitParts::StandStill(parts.MoveController, parts.InputProvider);
    }

private:
    AiActionUnitParts parts;
};

}  // namespace MainProject
