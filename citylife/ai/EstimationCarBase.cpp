/*
 * Finds the car component of a target; the validity check and the estimation's constructor use the
 * same lookup, so they agree on what counts.
 */
#include "citylife/ai/EstimationCarBase.h"

#include "citylife/cars/ICar.h"
#include "frame/ids/ISceneObjectExtensions.h"

namespace MainProject {

bool EstimationCarBaseConfig::IsValidFor(ISceneObject& target) const {
    return EstimationCarLookup::FindCar(target) != nullptr;
}

ICar* EstimationCarLookup::FindCar(ISceneObject& target) {
    return ISceneObjectExtensions::GetComponent<ICar>(&target);
}

}  // namespace MainProject
