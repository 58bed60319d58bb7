/*
 * Ties a car to its driver, its brain and the level's AI. Awake finds the get-in trigger and the
 * speed source, SetBrain and OnDisable keep the AI registration in step with currentBrain, and
 * SetDriver switches the lights and tells listeners.
 */
#include "citylife/cars/CarObject.h"

#include "citylife/ai/AiController.h"
#include "citylife/cars/ICarGetInTrigger.h"
#include "citylife/cars/ICarMoveSpeed.h"
#include "frame/context/InGameContext.h"
#include "frame/units/IUnit.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"

namespace MainProject {

TOWNHOLD_COMPONENT(CarObject);

namespace {

// Null without a current context or controller; callers then skip the registration.
AiController* LevelAi() {
    InGameContext* context = InGameContext::Current.get();
    return context != nullptr ? context->AiController.Get() : nullptr;
}

}  // namespace

void CarObject::Awake() {
    interactionCarTrigger = GetComponentInChildren<ICarGetInTrigger>(true);
    carMoveSpeed = GetComponentInParent<ICarMoveSpeed>(true);
}

void CarObject::OnDisable() {
    InGameObjectBase::OnDisable();
    if (currentBrain != nullptr) {
        if (AiController* ai = LevelAi()) {
            ai->RemoveObject(this);
        }
        // Cleared even without a controller; otherwise setting the same brain after the car is
        // enabled again would count as unchanged and not register it.
        currentBrain = nullptr;
    }
}

void CarObject::ResetInObjectsPool() {
    InGameObjectBase::ResetInObjectsPool();
    driver = nullptr;
}

UnitPart::IUnit* CarObject::Driver() const {
    return driver.Get();
}

void CarObject::SetBrain(const BrainConfig* brain) {
    if (brain == currentBrain) {
        return;
    }
    AiController* ai = LevelAi();
    // Removal names only the car, not the brain, so it has to come before the new registration.
    if (currentBrain != nullptr && ai != nullptr) {
        ai->RemoveObject(this);
    }
    currentBrain = brain;
    if (brain != nullptr && ai != nullptr) {
        ai->AddObject(this, brain);
    }
}

Engine::Transform& CarObject::Target() const {
    // Checked on every call, so an assigned object wins even after the car's own transform was
    // cached.
    if (Engine::SceneObject* set = target.Get()) {
        return set->GetTransform();
    }
    if (ownTarget == nullptr) {
        ownTarget = &transform();
    }
    return *ownTarget;
}

Engine::Vector3 CarObject::GetOutPosition() const {
    return Target().TransformPoint(getOutOffset);
}

void CarObject::SetDriver(UnitPart::IUnit* newDriver) {
    driver = newDriver;
    if (Engine::ParticleSystem* lights = fireLightsParticles.Get()) {
        if (newDriver != nullptr) {
            lights->Play(true);
        } else {
            lights->Stop(true);
        }
    }
    // Raised last, so listeners already see the new driver; setting the same driver again raises
    // it too.
    OnDriverChanged.Raise();
}

void CarObject::SetTriggerVisualState(bool state) {
    if (ICarGetInTrigger* trigger = interactionCarTrigger.Get()) {
        trigger->SetVisualActiveState(state);
    }
}

}  // namespace MainProject
