/*
 * Seats a unit through a step sequence that alternates waits with pleasure gains, between SitDown
 * and StandUp. SitDown stores the unit's place and switches its two locomotion flags on; StandUp
 * reads that place and switches them off, and an interrupt runs it too. The unit and the anchor
 * are looked up afresh in these methods, so a vanished one skips the part that needs it.
 */
#include "units/interactions/InteractionSitting.h"

#include <algorithm>

#include "frame/steps/AiWaitForSeconds.h"
#include "frame/units/IUnit.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "units/animation/AnimationControllerBase.h"
#include "units/movement/IUnitMoveController.h"
#include "units/stats/IUnitStats.h"

namespace MainProject {

InteractionSitting::InteractionSitting(UnitPart::IUnit* unit, Engine::Transform* sitAnchor, float duration)
    : unit(unit), sitAnchor(sitAnchor != nullptr ? &sitAnchor->GetObject() : nullptr), duration(duration) {
    if (unit != nullptr) {
        Engine::SceneObject& object = unit->sceneObject();
        animationController = object.GetComponent<UnitPart::AnimationControllerBase>();
        moveController = object.GetComponent<UnitPart::IUnitMoveController>();
    }
}

StepSequence InteractionSitting::Implementation() {
    SitDown();
    // The wait is taken off first and paid for afterwards. A duration of 2.5 waits 1, 1 and 0.5
    // and gains 5, 5 and 2.5, then 25 on standing up, 37.5 in all; an interrupt in the second wait
    // leaves 5 + 25.
    while (duration > 0.0f) {
        const float wait = std::min(duration, PLEASURE_STEP);
        duration -= wait;
        co_yield AiWaitForSeconds(wait);
        AddPleasure(wait * PLEASURE_PER_SECOND);
    }
    StandUp();
}

StepSequence InteractionSitting::InterruptImplementation() {
    StandUp();
    co_return;
}

void InteractionSitting::SitDown() {
    UnitPart::IUnit* sitter = unit.Get();
    Engine::SceneObject* anchorObject = sitAnchor.Get();
    if (sitter == nullptr || anchorObject == nullptr) {
        return;
    }
    Engine::Transform& body = sitter->transform();
    const Engine::Transform& anchor = anchorObject->GetTransform();
    // Measured before the glide moves the body. Being local to the anchor, the place follows a
    // seat that moves or turns meanwhile.
    outOffset = anchor.InverseTransformPoint(body.Position());
    if (UnitPart::IUnitMoveController* locomotion = moveController.Get()) {
        locomotion->SetKinematicState(true);
        locomotion->SetTriggerState(true);
    }
    Engine::Tweens::Move(body, anchor.Position(), SIT_DOWN_DURATION);
    Engine::Tweens::Rotate(body, anchor.EulerAngles(), SIT_DOWN_DURATION);
    if (UnitPart::AnimationControllerBase* animation = animationController.Get()) {
        animation->StartSit();
    }
}

void InteractionSitting::StandUp() {
    AddPleasure(STAND_UP_PLEASURE);
    UnitPart::IUnit* sitter = unit.Get();
    if (sitter == nullptr) {
        return;
    }
    Engine::Transform& body = sitter->transform();
    // An interrupt can come during the glide; tweens left running would go on moving the body
    // after it is put back.
    Engine::Tweens::Kill(body);
    // Only the place is given back: the unit keeps facing the way the seat faces.
    if (Engine::SceneObject* anchorObject = sitAnchor.Get()) {
        body.SetPosition(anchorObject->GetTransform().TransformPoint(outOffset));
    }
    // Outside the anchor check: a unit whose seat vanished stays where it is but still gets its
    // locomotion back.
    if (UnitPart::IUnitMoveController* locomotion = moveController.Get()) {
        locomotion->SetKinematicState(false);
        locomotion->SetTriggerState(false);
    }
    if (UnitPart::AnimationControllerBase* animation = animationController.Get()) {
        animation->StopSit();
    }
}

void InteractionSitting::AddPleasure(float value) const {
    UnitPart::IUnit* sitter = unit.Get();
    if (UnitPart::IUnitStats* stats = sitter != nullptr ? sitter->Stats() : nullptr) {
        stats->SetCurrentPleasure(stats->CurrentPleasure() + value);
    }
}

}  // namespace MainProject
