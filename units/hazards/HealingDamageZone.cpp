/*
 * Heals a held health by `value`, with a null origin, whenever the base zone's pace calls for a
 * change.
 */
#include "units/hazards/HealingDamageZone.h"

#include "frame/ids/InGameObjectIdProxy.h"
#include "platform/data/TypeRegistry.h"
#include "units/health/HealthExtensions.h"

namespace MainProject {

TOWNHOLD_COMPONENT(HealingDamageZone);

void HealingDamageZone::ChangeHealth(UnitPart::IHealth& health) {
    UnitPart::HealthExtensions::DoHeal(&health, value, InGameObjectIdProxy());
}

}  // namespace MainProject
