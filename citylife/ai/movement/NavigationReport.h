#pragma once

#include "platform/data/Json.h"

namespace MainProject {

/// The "navigation" section of a run report: whether the level's navigation mesh is baked ("built").
Engine::Json NavigationReportSection();

}  // namespace MainProject
