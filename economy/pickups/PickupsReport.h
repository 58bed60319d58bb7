#pragma once

#include "platform/data/Json.h"

namespace MainProject {

/// The "pickups" section of a run report: `moneyBlocks` and `moneyNotes`, the active money blocks and
/// bag notes; `weapons`, every weapon pickup of the loaded scenes, switched off ones too (object name,
/// weapon asset name or null, position, whether its object is active).
Engine::Json PickupsReportSection();

}  // namespace MainProject
