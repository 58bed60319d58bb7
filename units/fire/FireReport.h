#pragma once

#include "platform/data/Json.h"

namespace MainProject::FirePart {

/// The run report's "fire" section: every flammable of the loaded scenes, switched off ones too, with
/// its position, heat and flame state ("Non", "Hot", "OnFire"), so headless runs can follow a fire.
Engine::Json FireReportSection();

}  // namespace MainProject::FirePart
