/*
 * Stage actions that guide the player, with an indicator for tagged units and with an arrow or
 * route guide towards a target object. Arrow and route guide are started with the stage and
 * stopped at its end, while the unit indicator is only started here. The arrow belongs to the
 * current level context and is shared, so the last SetTarget or ClearTarget call decides what it
 * shows.
 */
#include "levelscript/actions/NarrativeStageGuidanceActions.h"

#include "frame/context/InGameContext.h"
#include "levelscript/actions/OffScreenIndicator.h"
#include "levelscript/guidance/ArrowController.h"
#include "levelscript/guidance/FindOffScreenHelpers.h"
#include "levelscript/guidance/GPSController.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(NarrativeStageActionTrackUnits);
TOWNHOLD_COMPONENT(NarrativeStageArrowTarget);
TOWNHOLD_COMPONENT(NarrativeStageActionMoveToTransform);

namespace {

ArrowController* LevelArrow() {
    return InGameContext::Current != nullptr ? InGameContext::Current->ArrowController.Get() : nullptr;
}

}  // namespace

void StageGuidance::Start(Engine::SceneObject* target, GPSController* gps) {
    if (target == nullptr) {
        return;
    }
    // A route guide takes precedence and the arrow is then left alone. Stop chooses by the same
    // null test, so it must be given the same guide as Start to end what Start began.
    if (gps != nullptr) {
        gps->StartGPSToTransfrom(&target->GetTransform());
    } else if (ArrowController* arrow = LevelArrow()) {
        arrow->SetTarget(&target->GetTransform(), false);
    }
}

void StageGuidance::Stop(GPSController* gps) {
    if (gps != nullptr) {
        gps->StopGPSToTransform();
    } else if (ArrowController* arrow = LevelArrow()) {
        arrow->ClearTarget();
    }
}

void NarrativeStageActionTrackUnits::OnStartStage() {
    LevelOffScreenIndicator<FindOffScreenWithTagHelper>("FindOffScreenWithTagHelper")
        .StartSearchForTargets(unitsTags, indicatorSkin, autoStopTrack);
}

void NarrativeStageArrowTarget::OnStartStage() {
    Engine::SceneObject* target = arrowTargetTransform.Get();
    ArrowController* arrow = LevelArrow();
    if (target != nullptr && arrow != nullptr) {
        arrow->SetTarget(&target->GetTransform(), false);
    }
}

void NarrativeStageArrowTarget::OnEndStage() {
    if (ArrowController* arrow = LevelArrow()) {
        arrow->ClearTarget();
    }
}

void NarrativeStageActionMoveToTransform::OnStartStage() {
    StageGuidance::Start(targetTransform.Get(), gpsController.Get());
}

void NarrativeStageActionMoveToTransform::OnEndStage() {
    // Start does nothing without a target, so a stage that has none must not clear an arrow it
    // never set.
    if (targetTransform.Get() != nullptr) {
        StageGuidance::Stop(gpsController.Get());
    }
}

}  // namespace MainProject
