#pragma once

#include "platform/data/Json.h"

namespace MainProject {

/// The run report's "camera" section: where the main camera is and what the live gameplay camera
/// follows, so headless runs can check that the view keeps up with the player.
Engine::Json CameraReportSection();

}  // namespace MainProject
