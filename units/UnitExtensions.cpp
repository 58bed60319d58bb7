/*
 * Chooses the transform that stands for a unit's place, preferring its car. The handle form
 * resolves the unit and defers to the unit form, so both follow one rule.
 */
#include "units/UnitExtensions.h"

#include "citylife/cars/CarObject.h"
#include "frame/units/IUnit.h"
#include "platform/core/Transform.h"

namespace MainProject::UnitPart {

Engine::Transform& UnitExtensions::GetActiveTransform(const IUnit& unit) {
    if (const CarObject* car = unit.CurrentCar()) {
        return car->transform();
    }
    return unit.transform();
}

Engine::Transform* UnitExtensions::GetActiveTransform(const UnitIdProxy& handle) {
    const IUnit* unit = handle.Value();
    return unit != nullptr ? &GetActiveTransform(*unit) : nullptr;
}

}  // namespace MainProject::UnitPart
