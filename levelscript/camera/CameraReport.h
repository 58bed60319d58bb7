#pragma once

#include "platform/data/Json.h"

namespace MainProject {

/// The run report's "camera" section: where the main camera is, what the live gameplay camera follows
/// and how many shakes it started, so headless runs can check that the view keeps up with the player
/// and reacts to hits.
Engine::Json CameraReportSection();

}  // namespace MainProject
