#pragma once

#include "platform/data/Json.h"

namespace MainProject {

/// The "districts" section of a run report: per registered district, in registration order, its name,
/// how many waypoints and crossings it has, how many of those crossings are linked to another
/// district, and its hiding spots, all and free. An empty array without a districts manager.
Engine::Json DistrictsReportSection();

}  // namespace MainProject
