#pragma once

#include "platform/data/Json.h"

namespace MainProject {

/// Builds the report's `structures` array: one entry per damageable structure of the loaded scenes.
using EconomyStructuresReport = Engine::Json (*)();

/// Sets the builder of the `structures` array (the base's structures set it when the game launches);
/// without one the array is empty.
void SetEconomyStructuresReport(EconomyStructuresReport builder);

/// The "economy" section of a run report, switched-off objects included: `buildZones` (`name` = save
/// name, `active`, `completed`, `remaining`), `factories` (`name` = save name, `active`, `stocks` in
/// input order, `pile`, `working`), `campFires` (`name`, `lit`) and `structures`.
Engine::Json EconomyReportSection();

}  // namespace MainProject
