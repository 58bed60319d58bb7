#pragma once

#include "citylife/ai/Estimation.h"

namespace MainProject {

class ICar;

/// Base of the estimation assets that rate a car: valid only for a target that carries one.
class EstimationCarBaseConfig : public EstimationConfig {
public:
    bool IsValidFor(ISceneObject& target) const override;
};

namespace EstimationCarLookup {
/// The target's car, or null (silently).
ICar* FindCar(ISceneObject& target);
}  // namespace EstimationCarLookup

/// An estimation of a car, found on the target at creation.
template <class T>
class EstimationCarBase : public EstimationWithConfig<T> {
public:
    EstimationCarBase(ISceneObject& target, const T& config)
        : EstimationWithConfig<T>(target, config), car(EstimationCarLookup::FindCar(target)) {}

    /// Null when the target carries no car.
    ICar* Car() const { return car; }

private:
    ICar* car;
};

}  // namespace MainProject
