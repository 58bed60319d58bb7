/*
 * Enters the type in the component registry; UnitStatsBase supplies its behaviour.
 */
#include "units/stats/UnitStatsCitizen.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject::UnitPart {

TOWNHOLD_COMPONENT(UnitStatsCitizen);

}  // namespace MainProject::UnitPart
