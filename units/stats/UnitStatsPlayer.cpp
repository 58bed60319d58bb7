#include "units/stats/UnitStatsPlayer.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject::UnitPart {

TOWNHOLD_COMPONENT(UnitStatsPlayer);

}  // namespace MainProject::UnitPart
