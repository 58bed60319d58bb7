/*
 * Filters the unit deaths a unit is told about before its base class handles them. A death with
 * both a killer and a victim is matched against the authored team pairs and tags. A match ends the
 * handling there; otherwise the killer is reported first and the base handler runs after. Other
 * events go straight to the base.
 */
#include "units/stats/UnitStatsPolicemans.h"

#include "frame/Game.h"
#include "frame/events/WorldEventUnitDeath.h"
#include "frame/ids/IInGameObject.h"
#include "frame/tags/ObjectTag.h"
#include "frame/tags/ObjectTagExtensions.h"
#include "frame/units/IUnit.h"
#include "platform/data/TypeRegistry.h"
#include "units/teams/TeamConfig.h"
#include "units/teams/TeamController.h"

namespace MainProject::UnitPart {
namespace {

// As `TeamConfig::IsAllies`, for pairs whose first side may be empty too.
bool Allied(const TeamConfig* a, const TeamConfig* b) {
    return Game::TeamController != nullptr && Game::TeamController->IsAllies(a, b);
}

}  // namespace

TOWNHOLD_COMPONENT(UnitStatsPolicemans);

void UnitStatsPolicemans::ReceiveWorldEvent(const WorldEventBase& event) {
    const auto* death = dynamic_cast<const WorldEventUnitDeath*>(&event);
    if (death != nullptr && event.WorldEventType == WorldEventType::UnitDead && death->Killer.HasValue() &&
        death->Victim.HasValue()) {
        if (IsIgnored(*death->Killer.Value(), *death->Victim.Value())) {
            return;
        }
        ReportKiller(death->Killer);
    }
    UnitStatsBase::ReceiveWorldEvent(event);
}

bool UnitStatsPolicemans::IsIgnored(const IInGameObject& killer, const IUnit& victim) const {
    for (const IgnoredKillsInfo& pair : ignoredInfo) {
        // Both sides must match within the same pair. An empty side is not a wildcard while
        // unlisted teams default to enemies, because `IsAllies` then answers false for null; with
        // allies as the default it matches every team.
        if (Allied(pair.Killer, killer.Team()) && Allied(pair.Victim, victim.Team())) {
            return true;
        }
    }
    return ObjectTagExtensions::HasAnyTag(&killer, ignoredKillersTags) ||
           ObjectTagExtensions::HasAnyTag(&victim, ignoredVictimsTags);
}

}  // namespace MainProject::UnitPart
