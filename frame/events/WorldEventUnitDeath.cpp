/*
 * Builds the death event and derives its source object from the victim's handle.
 */
#include "frame/events/WorldEventUnitDeath.h"

#include <utility>

#include "frame/units/IUnit.h"

namespace MainProject {

namespace {

InGameObjectIdProxy SourceOf(const UnitPart::UnitIdProxy& victim) {
    const UnitPart::IUnit* unit = victim.Value();
    return unit != nullptr ? unit->CurrentObjectProxy() : InGameObjectIdProxy();
}

}  // namespace

// The base is initialised before the members, so SourceOf reads the victim parameter before
// std::move hands it to Victim.
WorldEventUnitDeath::WorldEventUnitDeath(Engine::Vector3 position, UnitPart::UnitIdProxy victim,
                                         InGameObjectIdProxy killer)
    : WorldEventBase(MainProject::WorldEventType::UnitDead, position, SourceOf(victim)),
      Killer(std::move(killer)),
      Victim(std::move(victim)) {}

}  // namespace MainProject
