/*
 * Registers a building with the level's base and moves survivors into work by giving step configs
 * to their AI controller. A teleport lets the subclass place the survivor before the work step is
 * set, so that step begins at the post. An escort sets only the climbing step.
 */
#include "economy/base/WorkBuildingBase.h"

#include "economy/base/BaseController.h"
#include "economy/base/SurvivalUnitBase.h"
#include "frame/context/InGameContext.h"
#include "units/ai/SimpleAIController.h"

namespace MainProject {

void WorkBuildingBase::Awake() {
    if (InGameContext::Current != nullptr) {
        if (BaseController* base = InGameContext::Current->BaseController.Get()) {
            base->RegisterBuilding(*this);
        }
    }
}

void WorkBuildingBase::TeleportSurvival(SurvivalUnitBase& survival) {
    busy = true;
    TeleportImplementation(survival);
    PushWorkStep(survival);
}

void WorkBuildingBase::EscortSurvival(SurvivalUnitBase& survival) {
    // The building turns busy even when no controller or config exists and no step is set.
    busy = true;
    if (SimpleAI::SimpleAIController* ai = survival.AIController();
        ai != nullptr && climbStateConfig != nullptr) {
        ai->SetCustomAIStep(climbStateConfig);
    }
}

void WorkBuildingBase::PushWorkStep(SurvivalUnitBase& survival) const {
    if (SimpleAI::SimpleAIController* ai = survival.AIController();
        ai != nullptr && workStateConfig != nullptr) {
        ai->SetCustomAIStep(workStateConfig);
    }
}

}  // namespace MainProject
