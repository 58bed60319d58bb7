#pragma once

#include "platform/data/Json.h"

namespace MainProject {

/// The run report's "guidance" section: the ground arrow (shown, target), the route guide (target,
/// route as waypoint names, marker position), the screen-edge indicator (shown, type, skin) and the
/// tutorial finger (shown), so headless runs can check where the player is being pointed. Parts the
/// level lacks read null.
Engine::Json GuidanceReportSection();

}  // namespace MainProject
