#include "economy/base/NarrativeStageForceWorkForSurvivor.h"

#include "economy/base/BaseController.h"
#include "economy/base/SurvivalUnitBase.h"
#include "economy/base/WorkBuildingBase.h"
#include "frame/context/InGameContext.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "units/animation/AnimationControllerBase.h"

namespace MainProject {

TOWNHOLD_COMPONENT(NarrativeStageForceWorkForSurvivor);

void NarrativeStageForceWorkForSurvivor::OnStartStage() {
    if (GetObject().IsActiveInHierarchy()) {
        StartRoutine(AssignRoutine());
    }
}

Engine::Routine NarrativeStageForceWorkForSurvivor::AssignRoutine() {
    co_await Engine::WaitFrame{};
    co_await Engine::WaitFrame{};
    SurvivalUnitBase* survivor = surv.Get();
    const WorkBuildingBase* building = work.Get();
    BaseController* base =
        InGameContext::Current != nullptr ? InGameContext::Current->BaseController.Get() : nullptr;
    if (survivor == nullptr || building == nullptr || base == nullptr) {
        co_return;
    }
    // A survivor already at work (escorted after its rescue, or put back at its post from the store)
    // has what this stage asks for: a second assignment would only be refused with an error line.
    if (survivor->State() == SurvivalUnitState::OnWork || survivor->Work() != nullptr) {
        co_return;
    }
    base->SetWork(building->BuildingName(), *survivor, true);
    if (auto* animation = survivor->GetObject().GetComponent<UnitPart::AnimationControllerBase>()) {
        animation->StopCustomClip();
    }
}

}  // namespace MainProject
