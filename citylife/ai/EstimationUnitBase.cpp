/*
 * Finds the unit component of a target for the estimations that rate units. The validity check is
 * silent, while the lookup made at creation logs an error and still returns null, so derived
 * classes must test Unit().
 */
#include "citylife/ai/EstimationUnitBase.h"

#include "frame/ids/ISceneObjectExtensions.h"
#include "platform/core/Log.h"

namespace MainProject {

bool EstimationUnitBaseConfig::IsValidFor(ISceneObject& target) const {
    return ISceneObjectExtensions::GetComponent<UnitPart::IUnit>(&target) != nullptr;
}

UnitPart::IUnit* EstimationUnitLookup::FindUnit(ISceneObject& target) {
    UnitPart::IUnit* unit = ISceneObjectExtensions::GetComponent<UnitPart::IUnit>(&target);
    if (unit == nullptr) {
        Engine::Log::Error("Unit are null on estimation unit " + target.sceneObject().Name());
    }
    return unit;
}

}  // namespace MainProject
