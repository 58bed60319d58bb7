/*
 * Claims the nearest usable interaction point, walks the unit to it and sees the interaction
 * through. The claim is the unit's entry in the point's `Occupants`, and `unitIdProxy` remembers
 * exactly what was entered so that the same entry is removed. The point is held weakly and looked
 * up again after the walk, as it may vanish meanwhile. `FreePoint` undoes everything and is shared
 * by a new run, reset, disposal and interruption.
 */
#include "citylife/ai/actions/InteractionPointAiAction.h"

#include <limits>

#include "citylife/ai/Estimation.h"
#include "citylife/ai/movement/MoveExtensions.h"
#include "citylife/citizens/UnitInteractionPoint.h"
#include "frame/context/InGameContext.h"
#include "frame/ids/ISceneObject.h"
#include "frame/steps/AiWaitForSeconds.h"
#include "frame/tags/InGameContainer.h"
#include "frame/tags/ObjectTag.h"
#include "frame/units/IUnit.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/interactions/InteractionBase.h"

namespace MainProject {

TOWNHOLD_REFLECTED(InteractionPointAiActionConfig);

std::unique_ptr<AiAction> InteractionPointAiActionConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<InteractionPointAiAction>(target, *this);
}

InteractionPointAiAction::~InteractionPointAiAction() {
    // Only the claim is dropped here: the brain's disposal has stopped the interaction, and at the
    // close of a level the unit it runs on may be gone already.
    if (UnitInteractionPoint* point = unitInteractionPoint.Get(); point != nullptr && !unitIdProxy.IsNull()) {
        point->Occupants.erase(unitIdProxy);
    }
}

bool InteractionPointAiAction::CanBeInterrupted() const {
    return currentInteraction == nullptr || currentInteraction->CanBeInterruptedNow();
}

UnitInteractionPoint* InteractionPointAiAction::FindPoint() const {
    const InGameContext* context = InGameContext::Current.get();
    const InGameContainer* registry = context != nullptr ? context->Container.get() : nullptr;
    const ObjectTagHolders* holders =
        registry != nullptr ? registry->GetObjectsByTag(Config().TargetObjectsTag) : nullptr;
    const UnitPart::IUnit* unit = Unit();
    if (holders == nullptr || unit == nullptr) {
        return nullptr;
    }
    const Engine::Vector3 from = Target().transform().Position();
    // Distances are compared squared, which spares the roots: a `maxDistance` of 20 becomes 400.
    const float sqrMaxDistance = Config().maxDistance * Config().maxDistance;
    float bestSquared = std::numeric_limits<float>::max();
    UnitInteractionPoint* best = nullptr;
    for (ISceneObject* thing : *holders) {
        if (thing == nullptr) {
            continue;
        }
        const float squared = (thing->transform().Position() - from).SqrMagnitude();
        // Distance is tested before the cast and the point's own checks, so far objects cost
        // little. Of two usable points equally far away, the later one wins, since only a greater
        // distance is skipped.
        if (squared > sqrMaxDistance || squared > bestSquared) {
            continue;
        }
        auto* point = dynamic_cast<UnitInteractionPoint*>(thing);
        // Any occupant rules a point out, even this very unit, which is why a run gives up its old
        // claim before it searches.
        if (point != nullptr && point->Occupants.empty() && point->CanInteract(*unit)) {
            best = point;
            bestSquared = squared;
        }
    }
    return best;
}

// Can be called at any time and repeatedly: it ends by clearing the interaction, the point and the
// proxy, so a second call finds nothing to do. An interaction that has completed is not
// interrupted.
void InteractionPointAiAction::FreePoint() {
    if (currentInteraction != nullptr && !currentInteraction->IsCompleted()) {
        currentInteraction->Interrupt();
    }
    currentInteraction = nullptr;
    if (UnitInteractionPoint* point = unitInteractionPoint.Get(); point != nullptr && !unitIdProxy.IsNull()) {
        point->Occupants.erase(unitIdProxy);
    }
    unitInteractionPoint = nullptr;
    unitIdProxy = {};
}

// Looks the point up and asks for admission anew on each call, as either may have changed during
// the walk or the retry delay. True means the point accepted the unit, not that an interaction
// exists: `currentInteraction` may still be null.
bool InteractionPointAiAction::TryStart() {
    UnitInteractionPoint* point = unitInteractionPoint.Get();
    if (point == nullptr || Unit() == nullptr || !point->CanInteract(*Unit())) {
        return false;
    }
    currentInteraction = point->StartInteraction(*Unit());
    return true;
}

StepSequence InteractionPointAiAction::Implementation() {
    FreePoint();
    unitInteractionPoint = FindPoint();
    UnitInteractionPoint* point = unitInteractionPoint.Get();
    if (point == nullptr) {
        co_return;
    }
    // `Unit()` needs no check here, because `FindPoint` returns null when there is no unit.
    unitIdProxy = Unit()->CurrentUnitProxy();
    // Entered before the walk, so that other units' searches pass this point over while the unit
    // is on its way.
    point->Occupants.insert(unitIdProxy);
    const Engine::Vector3 start = point->StartPosition();
    co_yield MoveExtensions::MoveByNavigation(Unit(), start, MoveExtensions::AccuracyWithSample);

    point = unitInteractionPoint.Get();
    if (point == nullptr) {
        // The point is gone, so no occupant is left to erase; the call clears the stale proxy.
        FreePoint();
        co_return;
    }
    // The limit of 2 is squared, about 1.41 world units: a unit 1 off on both ground axes still
    // counts as there, while one 1.5 off has 2.25 and does not.
    if ((Target().transform().Position() - point->StartPosition()).SqrMagnitude() > SQR_REACH) {
        // Out of reach: the claim stays, so the brain does not send the unit straight back.
        co_return;
    }
    if (!TryStart()) {
        // A refusal gets one more try after the delay, with the claim kept meanwhile; a second
        // refusal gives the point up.
        co_yield AiWaitForSeconds(RETRY_DELAY);
        if (!TryStart()) {
            FreePoint();
            co_return;
        }
    }
    // A point may start nothing; then there is nothing to wait for.
    while (currentInteraction != nullptr && !currentInteraction->IsCompleted()) {
        co_yield nullptr;
    }
    FreePoint();
}

StepSequence InteractionPointAiAction::InterruptImplementation() {
    if (currentInteraction != nullptr) {
        if (!currentInteraction->IsCompleted()) {
            currentInteraction->Interrupt();
        }
        // An interrupted interaction may need time to wind down, so the point stays claimed until
        // it reports completion; freeing it earlier would let another unit in.
        while (currentInteraction != nullptr && !currentInteraction->IsCompleted()) {
            co_yield nullptr;
        }
        currentInteraction = nullptr;
    }
    // Also needed when nothing was running: an interruption during the walk or the retry delay
    // still has a claim to drop.
    FreePoint();
    co_yield StandStill();
}

}  // namespace MainProject
