/*
 * Claims a hiding zone, walks the unit there and keeps it in the hiding animation for a set time.
 * `activeZone` marks the claim: it is set before the walk and cleared together with the release. A
 * stay that runs its full time goes through the interrupt sequence, which lets the zone go, ends
 * the animation and plays the emotion. Disposal only lets the zone go.
 */
#include "citylife/ai/actions/HideZoneStayAtAction.h"

#include "citylife/ai/Estimation.h"
#include "citylife/ai/actions/HidingSpots.h"
#include "citylife/ai/movement/MoveExtensions.h"
#include "citylife/hiding/HideAndSeekZonesController.h"
#include "frame/ids/ISceneObject.h"
#include "frame/ids/ISceneObjectExtensions.h"
#include "frame/steps/AiWaitForSeconds.h"
#include "frame/units/IUnit.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/actions/EmotionConfig.h"
#include "units/actions/EmotionExtensions.h"
#include "units/animation/AnimationControllerBase.h"

namespace MainProject {

TOWNHOLD_REFLECTED(HideZoneStayAtActionConfig);

std::unique_ptr<AiAction> HideZoneStayAtActionConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<HideZoneStayAtAction>(target, *this);
}

HideZoneStayAtAction::HideZoneStayAtAction(ISceneObject& target, const HideZoneStayAtActionConfig& config)
    : AiActionUnitBase(target, config),
      zonesController(ClosestHidingSpots(target)),
      animationController(ISceneObjectExtensions::GetComponent<UnitPart::AnimationControllerBase>(&target)) {}

// The zone belongs to the controller, so once that is gone the stored pointer must not be handed
// out.
HideAndSeekZone* HideZoneStayAtAction::ActiveZone() const {
    return zonesController.Get() != nullptr ? activeZone : nullptr;
}

StepSequence HideZoneStayAtAction::Implementation() {
    HideAndSeekZonesController* spots = zonesController.Get();
    if (spots == nullptr) {
        co_return;
    }
    activeZone = spots->GetNearestZone(Target().transform().Position(), false, Unit());
    const Engine::Transform* at = activeZone != nullptr ? activeZone->Transform() : nullptr;
    if (at == nullptr) {
        // Forgotten before any claim is made, so that a later interrupt or disposal does not
        // release a zone this action never occupied.
        activeZone = nullptr;
        co_return;
    }
    // Claimed before the walk, not on arrival; an interruption on the way therefore finds a zone
    // to release.
    spots->OccupyZone(activeZone, Unit());
    co_yield MoveExtensions::MoveByNavigation(Unit(), at->Position());
    if (animationController != nullptr) {
        animationController->StartHiding();
    }
    co_yield AiWaitForSeconds(Config().MaxIdleTime);
    // A stay that runs out ends exactly as an interrupted one.
    co_yield InterruptImplementation();
}

StepSequence HideZoneStayAtAction::InterruptImplementation() {
    co_yield StandStill();
    HideAndSeekZonesController* spots = zonesController.Get();
    if (spots == nullptr || activeZone == nullptr) {
        // With the controller gone, the pointer is only dropped, as the zone it named went too.
        activeZone = nullptr;
        co_return;
    }
    spots->ReleaseZone(activeZone, Unit());
    // Cleared right after the release, so a disposal that follows does not release the zone a
    // second time.
    activeZone = nullptr;
    if (animationController != nullptr) {
        animationController->StopHiding();
    }
    // Since a completed stay also comes through here, `InterruptEmotion` plays after it as well,
    // provided the unit is still available.
    if (Unit() != nullptr && Unit()->IsAvailable()) {
        UnitPart::EmotionExtensions::PlayEmotion(Unit(), Config().InterruptEmotion);
    }
}

// No steps run here, so the claim is given back directly, without standing still, animation or
// emotion.
void HideZoneStayAtAction::Dispose() {
    if (HideAndSeekZonesController* spots = zonesController.Get();
        spots != nullptr && activeZone != nullptr) {
        spots->ReleaseZone(activeZone, Unit());
    }
    activeZone = nullptr;
}

}  // namespace MainProject
