#pragma once

#include "platform/data/Json.h"

namespace MainProject {

class AiAction;
class ISceneObject;

/// The "ai" section of a run report: {"brains": how many brains the level's `AiController` steps}
/// (0 without one).
Engine::Json AiReportSection();
/// The action that the object's brain in the level's `AiController` is running, or null.
const AiAction* RunningAiAction(const ISceneObject& owner);

}  // namespace MainProject
