/*
 * Sends a unit at running speed to the anchor of a tagged truck. The step sequence picks the first
 * live holder of the tag, raises the speed, yields a navigation walk as a nested step and lowers
 * the speed once that walk ends.
 */
#include "citylife/ai/actions/RunToTruckAction.h"

#include "citylife/ai/Estimation.h"
#include "citylife/ai/movement/MoveExtensions.h"
#include "citylife/citizens/BanditTruck.h"
#include "frame/context/InGameContext.h"
#include "frame/ids/ISceneObject.h"
#include "frame/tags/InGameContainer.h"
#include "frame/tags/ObjectTag.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/movement/IUnitMoveController.h"

namespace MainProject {

TOWNHOLD_REFLECTED(RunToTruckActionConfig);

std::unique_ptr<AiAction> RunToTruckActionConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<RunToTruckAction>(target, *this);
}

namespace {

/// The first live object holding the tag, or null.
ISceneObject* FirstHolder(const ObjectTag* tag) {
    const InGameContext* context = InGameContext::Current.get();
    const InGameContainer* registry = context != nullptr ? context->Container.get() : nullptr;
    const ObjectTagHolders* holders = registry != nullptr ? registry->GetObjectsByTag(tag) : nullptr;
    if (holders == nullptr) {
        return nullptr;
    }
    for (ISceneObject* thing : *holders) {
        // Null entries are skipped, so an empty slot at the front does not hide a live holder
        // behind it.
        if (thing != nullptr) {
            return thing;
        }
    }
    return nullptr;
}

}  // namespace

void RunToTruckAction::SetSpeed(bool run) const {
    // Without a move controller the speed stays as it is and the walk is still tried.
    if (MoveController() != nullptr) {
        MoveController()->SetSpeedState(run ? UnitPart::SpeedState::Run : UnitPart::SpeedState::Normal);
    }
}

StepSequence RunToTruckAction::Implementation() {
    ISceneObject* holder = FirstHolder(Config().TruckTag);
    if (holder == nullptr) {
        co_return;
    }
    SetSpeed(true);
    // Only the first live holder is examined; a later one that has the component is not tried. The
    // speed is already raised here, so this early exit has to lower it again.
    const auto* truck = holder->sceneObject().GetComponent<BanditTruck>();
    if (truck == nullptr) {
        SetSpeed(false);
        co_return;
    }
    // The anchor's position is read once, as the walk is created, so the unit heads for where the
    // anchor stood then.
    co_yield MoveExtensions::MoveByNavigation(Unit(), truck->TargetAnchor().GetTransform().Position());
    // Also reached when the walk found no path, so it does not prove arrival.
    SetSpeed(false);
}

}  // namespace MainProject
