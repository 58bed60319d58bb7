#include "units/UnitExtensions.h"

#include "units/IUnit.h"

namespace MainProject::UnitPart {

Engine::Transform& UnitExtensions::GetActiveTransform(const IUnit& unit) {
    // Cars are not in the game yet, so no unit sits in one; the car's transform goes here with them.
    return unit.transform();
}

Engine::Transform* UnitExtensions::GetActiveTransform(const UnitIdProxy& handle) {
    const IUnit* unit = handle.Value();
    return unit != nullptr ? &GetActiveTransform(*unit) : nullptr;
}

}  // namespace MainProject::UnitPart
