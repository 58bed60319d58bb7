#pragma once

#include "platform/data/Json.h"

namespace MainProject {

/// The `structures` array of the run report's economy section: every structure with a saved health in
/// the loaded scenes, switched-off ones too, with its save name, `health`, `maxHealth` and `repairZone`
/// (whether a repair zone shows for it now).
Engine::Json StructuresReportArray();

}  // namespace MainProject
