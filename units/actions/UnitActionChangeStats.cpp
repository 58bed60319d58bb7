/*
 * Applies the authored mood change through the shared stats helper, which gets the signed amount
 * as it stands; without a stats object nothing happens.
 */
#include "units/actions/UnitActionChangeStats.h"

#include "frame/units/IUnit.h"
#include "platform/data/TypeRegistry.h"
#include "units/stats/UnitStatsExtensions.h"

namespace MainProject::UnitPart {

TOWNHOLD_REFLECTED(UnitActionChangeStats);

void UnitActionChangeStats::Apply(IUnit& target) const {
    if (IUnitStats* stats = target.Stats()) {
        UnitStatsExtensions::Change(stats, statType, changeValue);
    }
}

}  // namespace MainProject::UnitPart
