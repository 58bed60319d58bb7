#pragma once

#include <string>
#include <vector>

#include "platform/data/Json.h"

namespace MainProject {

/// The run report's "stagesPlayed" section: for each level started in the run, in order, the stages
/// it started and completed, read from the analytics calls the game made ("trackLevelStarted Town1
/// 1", "trackLevelStageStarted Intro 1"). A headless run of a whole level checks its stage order by it
/// after the next level has loaded. An empty list when no level started.
Engine::Json StagesPlayedSection(const std::vector<std::string>& calls);

}  // namespace MainProject
