/*
 * Reports on the level's AI: a launch hook adds the brain count to the run report, and a query
 * tells which action an object is running. Both look the controller up at each call, so no pointer
 * to it is kept between levels.
 */
#include "citylife/ai/AiReport.h"

#include "citylife/ai/AiAction.h"
#include "citylife/ai/AiController.h"
#include "citylife/ai/Brain.h"
#include "platform/core/Find.h"
#include "platform/core/LaunchHooks.h"
#include "platform/runner/RunReport.h"

namespace MainProject {
namespace {

void AddAiSection() {
    Engine::RunReport::SetSection("ai", &AiReportSection);
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddAiSection);

Engine::Json AiReportSection() {
    const AiController* controller = Engine::Find::FirstObjectOfType<AiController>();
    Engine::Json section = Engine::Json::object();
    section["brains"] = controller != nullptr ? controller->Brains().size() : 0;
    return section;
}

const AiAction* RunningAiAction(const ISceneObject& owner) {
    const AiController* controller = Engine::Find::FirstObjectOfType<AiController>();
    const Brain* brain = controller != nullptr ? controller->FindBrain(&owner) : nullptr;
    const AiAction* action = brain != nullptr ? brain->CurrentAction() : nullptr;
    // A brain can keep an ended action as its current one until its next update, so the action's
    // state is asked as well.
    return action != nullptr && !action->IsNotInProgress() ? action : nullptr;
}

}  // namespace MainProject
