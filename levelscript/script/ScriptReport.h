#pragma once

#include "platform/data/Json.h"

namespace MainProject {

/// The run report's "script" section: the current stage's name and number, the number of stages and
/// the stored stage index (null when none is stored), so headless runs can check how far a level got
/// and where it would resume. Null when the level has no script.
Engine::Json ScriptReportSection();

}  // namespace MainProject
