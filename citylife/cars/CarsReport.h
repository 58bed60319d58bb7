#pragma once

#include "platform/data/Json.h"

namespace MainProject {

/// The "cars" section of a run report: every active car of the loaded scenes with its name, position,
/// speed, gear, driver's object name, brain asset and the action its brain runs (null without).
Engine::Json CarsReportSection();

}  // namespace MainProject
