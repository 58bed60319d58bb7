#pragma once

#include "platform/data/Json.h"

namespace MainProject::UnitPart {

/// The run report's "deaths" section: how many ragdolls lie in the world and how many dropped items
/// have popped up, so headless runs can see what a death leaves behind.
Engine::Json DeathReportSection();

}  // namespace MainProject::UnitPart
