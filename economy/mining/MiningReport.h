#pragma once

#include "platform/data/Json.h"

namespace MainProject {

/// The "mining" section of a run report: `nodes`, every resource node of the loaded scenes, switched
/// off ones too (name, whether its object is active, whether it can be mined now, its health or null);
/// `zones`, every mining zone (its save name and the indices of its mined-out nodes in mining order).
Engine::Json MiningReportSection();

}  // namespace MainProject
