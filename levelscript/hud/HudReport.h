#pragma once

#include "platform/data/Json.h"

namespace MainProject::UiPart {

/// The "hud" section of a run report: the health bars (unit, visible, line, trail), the currency
/// counters (currency, shown), whether the wanted warning is up, the team switch and the portrait's
/// picture; null without a HUD.
Engine::Json HudReportSection();

}  // namespace MainProject::UiPart
