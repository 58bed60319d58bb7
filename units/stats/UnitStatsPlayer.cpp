/*
 * Adds a filter and a wanted report in front of the base handling of deaths.
 */
#include "units/stats/UnitStatsPlayer.h"

#include "frame/events/WorldEventUnitDeath.h"
#include "frame/ids/IInGameObject.h"
#include "frame/tags/ObjectTag.h"
#include "frame/tags/ObjectTagExtensions.h"
#include "frame/units/IUnit.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject::UnitPart {

TOWNHOLD_COMPONENT(UnitStatsPlayer);

void UnitStatsPlayer::ReceiveWorldEvent(const WorldEventBase& event) {
    const auto* death = dynamic_cast<const WorldEventUnitDeath*>(&event);
    if (death != nullptr && event.WorldEventType == WorldEventType::UnitDead && death->Killer.HasValue() &&
        death->Victim.HasValue()) {
        // Returning here skips the base call too, so such a killer is not remembered either.
        if (ObjectTagExtensions::HasAnyTag(death->Killer.Value(), ignoredKillersTags)) {
            return;
        }
        ReportKiller(death->Killer);
    }
    // Deaths lacking a live killer or victim skip the report but still reach the base.
    UnitStatsBase::ReceiveWorldEvent(event);
}

}  // namespace MainProject::UnitPart
