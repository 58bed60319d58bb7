#pragma once

#include "platform/data/Json.h"

namespace MainProject {

/// The "inventory" section of a run report: the level's owned weapons in order, `weapon` (asset name)
/// and `level` (upgrades bought); empty without a level.
Engine::Json InventoryReportSection();
/// The "upgrades" section: whether the HUD's upgrade `button` and `panel` are shown (null without a
/// HUD or without that part), the panel's `info` text when shown (else null) and its `cards` in
/// order of creation (`weapon`, whether the card is `active`, the weapon's stored `level`).
Engine::Json UpgradesReportSection();

}  // namespace MainProject
