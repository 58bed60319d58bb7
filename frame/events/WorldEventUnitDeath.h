#pragma once

#include "frame/events/WorldEventBase.h"
#include "frame/units/UnitIdProxy.h"

namespace MainProject {

/// A unit was killed. Bystanders grow afraid, police and the wanted list note the killer.
class WorldEventUnitDeath : public WorldEventBase {
public:
    /// The source is the victim's current object handle while the victim's handle still holds the
    /// unit, else none.
    WorldEventUnitDeath(Engine::Vector3 position, UnitPart::UnitIdProxy victim, InGameObjectIdProxy killer);

    const InGameObjectIdProxy Killer;    ///< who killed it; a null handle for nobody
    const UnitPart::UnitIdProxy Victim;  ///< the dead unit
};

}  // namespace MainProject
