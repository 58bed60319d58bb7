#pragma once

#include "citylife/ai/AiAction.h"
#include "platform/core/Ref.h"
#include "units/movement/SpeedState.h"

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

/// What the unit actions share without their asset type. Held weakly: when a level closes, its units'
/// parts may go before the brains that dispose these actions.
struct AiActionUnitParts {
    Engine::Ref<UnitPart::IUnit> Unit;
    Engine::Ref<UnitPart::IUnitMoveController> MoveController;
    Engine::Ref<UnitPart::IUnitInputProvider> InputProvider;

    /// Looks the parts up on the target; without a unit, logs "Unit are null on action " + the name.
    static AiActionUnitParts Find(ISceneObject& target, const std::string& actionName);
    /// Leaves the unit standing at normal speed: one step that resets the speed and clears the input.
    static StepSequence StandStill(Engine::Ref<UnitPart::IUnitMoveController> moveController,
                                   Engine::Ref<UnitPart::IUnitInputProvider> inputProvider);
    /// Sets the locomotion's speed; nothing without one.
    static void SetSpeed(UnitPart::IUnitMoveController* moveController, UnitPart::SpeedState state);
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
    UnitPart::IUnit* Unit() const { return parts.Unit.Get(); }
    UnitPart::IUnitMoveController* MoveController() const { return parts.MoveController.Get(); }
    UnitPart::IUnitInputProvider* InputProvider() const { return parts.InputProvider.Get(); }
    /// Sets the unit's speed; nothing without a locomotion (or once it is gone).
    void SetSpeed(UnitPart::SpeedState state) const { AiActionUnitParts::SetSpeed(MoveController(), state); }

protected:
    StepSequence InterruptImplementation() override { return StandStill(); }
    StepSequence StandStill() const {
        return AiActionUnitParts::StandStill(parts.MoveController, parts.InputProvider);
    }

private:
    AiActionUnitParts parts;
};

}  // namespace MainProject
