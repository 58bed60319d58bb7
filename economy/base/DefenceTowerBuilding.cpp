/*
 * Takes a survivor to a tower, plays the climb and puts the survivor at the work position with a
 * weapon. EscortSurvival starts a custom AI step, whose OnReached event leads to the timeline;
 * Update then waits for the timeline to stop, and FinishClimb moves the survivor and gives the
 * work step. activeSurvival, activeStep and isCompleted carry the state between these calls.
 */
#include "economy/base/DefenceTowerBuilding.h"

#include "economy/base/SurvivalUnitBase.h"
#include "frame/units/IUnit.h"
#include "levelscript/cutscene/TimelineBindings.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/cutscene/PlayableDirector.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "units/ai/SimpleAIController.h"
#include "units/ai/steps/ClimbOnDefenceTowerAIStep.h"
#include "units/weapons/WeaponConfig.h"
#include "units/weapons/owner/UnitWeaponController.h"

namespace MainProject {

TOWNHOLD_COMPONENT(DefenceTowerBuilding);

namespace {
void MakeKinematic(SurvivalUnitBase& survival) {
    if (Engine::Rigidbody* body = survival.GetObject().GetComponent<Engine::Rigidbody>()) {
        body->IsKinematic = true;
    }
}
}  // namespace

void DefenceTowerBuilding::Awake() {
    WorkBuildingBase::Awake();
    if (Engine::PlayableDirector* director = timelineDirector.Get()) {
        // A timeline already started with the scene would otherwise play with nobody climbing.
        director->Stop();
    }
}

Engine::Vector3 DefenceTowerBuilding::EnterPosition() const {
    // The offset is added along world axes and does not turn with the tower: from (10, 0, 5) an
    // offset of (0, 0, -2) gives (10, 0, 3).
    return GetTransform().Position() + enterPosition;
}

Engine::Vector3 DefenceTowerBuilding::WorkPosition() const {
    return GetTransform().Position() + workPosition;
}

void DefenceTowerBuilding::EscortSurvival(SurvivalUnitBase& survival) {
    activeSurvival = &survival;
    busy = true;
    SimpleAI::SimpleAIController* ai = survival.AIController();
    if (enterStateConfig == nullptr || ai == nullptr) {
        return;
    }
    // The cast is unchecked: enterStateConfig must be one that creates a
    // ClimbOnDefenceTowerAIStep.
    activeStep = static_cast<SimpleAI::ClimbOnDefenceTowerAIStep*>(ai->SetCustomAIStep(enterStateConfig));
    if (activeStep != nullptr) {
        activeStep->OnReached.Subscribe(this, &DefenceTowerBuilding::OnReached);
        activeStep->SetTowerBuilding(this);
    }
}

void DefenceTowerBuilding::OnReached() {
    // Unsubscribes and forgets the step before RemoveCustomAIStep, so that activeStep is not left
    // pointing at a step the controller has dropped.
    if (activeStep != nullptr) {
        activeStep->OnReached.Unsubscribe(this, &DefenceTowerBuilding::OnReached);
        activeStep = nullptr;
    }
    SurvivalUnitBase* survival = activeSurvival.Get();
    if (survival == nullptr) {
        return;
    }
    if (SimpleAI::SimpleAIController* ai = survival->AIController()) {
        ai->RemoveCustomAIStep();
    }
    MakeKinematic(*survival);
    Engine::PlayableDirector* director = timelineDirector.Get();
    if (director != nullptr) {
        TimelineExtensions::BindCharacter(director, survival->Unit());
        director->Stop();
        director->Play();
    }
    // Lets Update watch the timeline. Without a director the next Update finds nothing playing and
    // finishes the climb at once.
    isCompleted = false;
}

void DefenceTowerBuilding::Update() {
    if (isCompleted) {
        return;
    }
    Engine::PlayableDirector* director = timelineDirector.Get();
    if (director != nullptr && director->IsPlaying()) {
        return;
    }
    FinishClimb();
}

void DefenceTowerBuilding::FinishClimb() {
    // Set first so that Update does not come back here each frame when the survivor is gone.
    isCompleted = true;
    SurvivalUnitBase* survival = activeSurvival.Get();
    if (survival == nullptr) {
        return;
    }
    if (Engine::PlayableDirector* director = timelineDirector.Get()) {
        TimelineExtensions::UnbindCharacter(director, survival->Unit());
    }
    TeleportImplementation(*survival);
    PushWorkStep(*survival);
}

void DefenceTowerBuilding::TeleportImplementation(SurvivalUnitBase& survival) {
    Engine::Transform& unit = survival.GetTransform();
    unit.SetPosition(WorkPosition());
    MakeKinematic(survival);
    unit.SetForward(GetTransform().Forward());
    unit.SetParent(&GetTransform());
    Engine::SceneObject& object = survival.GetObject();
    auto* weapons = object.GetComponent<WeaponPart::UnitWeaponController>();
    // A survivor may come without a weapon controller; one is added, and a later call finds and
    // reuses it.
    if (weapons == nullptr) {
        weapons = &object.AddComponent<WeaponPart::UnitWeaponController>();
    }
    weapons->ActivateWeapon(weaponConfig);
}

}  // namespace MainProject
