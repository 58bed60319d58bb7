#pragma once

#include "citylife/ai/Estimation.h"

namespace MainProject {

namespace UnitPart {
class IUnit;
}

/// Base of the estimation assets that rate a unit: valid only for a target that carries one.
class EstimationUnitBaseConfig : public EstimationConfig {
public:
    bool IsValidFor(ISceneObject& target) const override;
};

namespace EstimationUnitLookup {
/// The target's unit; without one, logs "Unit are null on estimation unit {0}" with the target's name.
UnitPart::IUnit* FindUnit(ISceneObject& target);
}  // namespace EstimationUnitLookup

/// An estimation of a unit, found on the target at creation.
template <class T>
class EstimationUnitBase : public EstimationWithConfig<T> {
public:
    EstimationUnitBase(ISceneObject& target, const T& config)
        : EstimationWithConfig<T>(target, config), unit(EstimationUnitLookup::FindUnit(target)) {}

    /// Null when the target carries no unit.
    UnitPart::IUnit* Unit() const { return unit; }

private:
    UnitPart::IUnit* unit;
};

}  // namespace MainProject
