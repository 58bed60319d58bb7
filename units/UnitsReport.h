#pragma once

#include "platform/data/Json.h"
#include "platform/runner/RunReport.h"

namespace MainProject::UnitPart {

/// The "player" section of a run report: the player's unit as the level's `UserUnitController` records
/// it (name, position, health, maximum, active weapon), or null when there is none. Without a controller in
/// the scene, the live unit that carries the player's stats.
Engine::Json PlayerReportSection();
/// Every unit of the loaded scenes, switched off ones too (pooled or dead): name, position, health,
/// active weapon, whether it is active and alive, whether its handle still answers, its brain asset and
/// the action its brain runs (null without).
Engine::Json UnitsReportSection();
/// Every active unit health of the loaded scenes, in scene order: its object's name and health.
void AddUnitsHealthToHash(Engine::WorldHasher& hasher);

}  // namespace MainProject::UnitPart
