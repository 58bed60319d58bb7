#pragma once

#include "platform/data/Json.h"

namespace MainProject {

/// The "traffic" section of a run report: {"active": how many cars the level's traffic keeps} (0
/// without traffic).
Engine::Json TrafficReportSection();

}  // namespace MainProject
