#pragma once

#include "platform/data/Json.h"

namespace MainProject {

/// The "base" section of a run report: `survivors` (`name` = unitName, `object`, `state`, `work` = the
/// building's name or null) and `buildings` in registration order (`name`, `busy`); empty arrays
/// without a level.
Engine::Json BaseReportSection();

}  // namespace MainProject
