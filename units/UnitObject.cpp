/*
 * Runs a unit's life from enabling to its return to the pool. Enabling gives it a handle and lists
 * it in the registry, and initialising restores health, team and brain. A health change down to
 * zero leads to `Kill`, which tells listeners and the world before pushing the object back.
 * Whatever alters the enabled or dead state calls `UpdateAvailability` afterwards, which raises
 * its event only on a real change.
 */
#include "units/UnitObject.h"

#include "citylife/ai/AiController.h"
#include "citylife/ai/BrainConfig.h"
#include "frame/context/InGameContext.h"
#include "frame/events/WorldEventUnitDeath.h"
#include "frame/events/WorldEventsController.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/tags/InGameContainer.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/animation/IUnitAnimatorController.h"
#include "units/health/HealthExtensions.h"
#include "units/health/IHealth.h"
#include "units/movement/IUnitMoveController.h"
#include "units/stats/IUnitStats.h"
#include "units/stats/UnitStatsPlayer.h"

namespace MainProject::UnitPart {
namespace {

InGameContainer* Registry() {
    return InGameContext::Current != nullptr ? InGameContext::Current->Container.get() : nullptr;
}

}  // namespace

TOWNHOLD_COMPONENT(UnitObject);

void UnitObject::Awake() {
    Engine::SceneObject& object = GetObject();
    // The player is recognised by its stats component, looked up once here; adding that component
    // later doesn't change the answer.
    isPlayer = object.GetComponent<UnitStatsPlayer>() != nullptr;
    stats = Engine::Ref<IUnitStats>(object.GetComponent<IUnitStats>());
    animatorController = Engine::Ref<IUnitAnimatorController>(object.GetComponent<IUnitAnimatorController>());
    moveController = Engine::Ref<IUnitMoveController>(object.GetComponent<IUnitMoveController>());
    health = Engine::Ref<IHealth>(object.GetComponent<IHealth>());
    if (IHealth* own = health.Get()) {
        own->OnChange().Subscribe(this, &UnitObject::OnHealthChange);
    }
    isDisabled.OnChange.Subscribe(this, &UnitObject::OnDisabledChange);
}

// Only the health subscription is undone: `isDisabled` is a member and ends with this object.
void UnitObject::OnDestroy() {
    if (IHealth* own = health.Get()) {
        own->OnChange().UnsubscribeAll(this);
    }
}

void UnitObject::OnEnable() {
    isEnabled = true;
    InGameObjectBase::OnEnable();
    // A handle is made only when there is none, so switching the object off and on within one life
    // keeps the handle others hold. After a pool reset the next enable makes a new one.
    if (currentUnitProxy.IsNull()) {
        currentUnitProxy = UnitIdProxy(*this);
    }
    if (InGameContainer* registry = Registry()) {
        registry->ActiveUnits.insert(currentUnitProxy);
    }
    UpdateAvailability();
}

void UnitObject::OnDisable() {
    isEnabled = false;
    InGameObjectBase::OnDisable();
    if (InGameContainer* registry = Registry()) {
        // The field must still hold the handle that `OnEnable` inserted, or the entry would not be
        // found.
        registry->ActiveUnits.erase(currentUnitProxy);
    }
    UpdateAvailability();
}

void UnitObject::InitializeImpl() {
    currentTeam = defaultTeam;
    HealthExtensions::DoResurrect(health.Get(), CurrentObjectProxy());
    // Cleared before the availability check, because a leftover `isDead` from the last life would
    // hold the result at false.
    isDead = false;
    UpdateAvailability();
    // A brain assigned before initialisation is kept; the default only fills a gap.
    if (currentBrain == nullptr && defaultBrain != nullptr) {
        SetCurrentBrain(defaultBrain);
    }
}

void UnitObject::SetCurrentBrain(const BrainConfig* brain) {
    if (brain == currentBrain) {
        return;
    }
    InGameContext* context = InGameContext::Current.get();
    AiController* ai = context != nullptr ? context->AiController : nullptr;
    // Without an `AiController` the field still changes and only the registration is skipped. The
    // old registration goes before the new one is added.
    if (currentBrain != nullptr && ai != nullptr) {
        ai->RemoveObject(this);
    }
    currentBrain = brain;
    if (brain != nullptr && ai != nullptr) {
        ai->AddObject(this, brain);
    }
}

void UnitObject::SetCurrentCar(CarObject* car) {
    if (car == currentCar) {
        return;
    }
    // Stored before the event, so a listener that reads `CurrentCar` already sees the new car.
    currentCar = car;
    const UnitIdProxy handle = currentUnitProxy;
    onChangeCar.Raise(handle, car);
}

void UnitObject::Kill(const InGameObjectIdProxy& killer) {
    if (isDead) {
        return;
    }
    // Set before any event is raised, so a listener that calls `Kill` again returns at the check
    // above.
    isDead = true;
    // A copy: the pool reset below drops the field while listeners may still hold the reference.
    const UnitIdProxy handle = currentUnitProxy;
    onDead.Raise(handle, killer);
    UpdateAvailability();
    InGameContext* context = InGameContext::Current.get();
    if (context != nullptr && context->WorldEventsController != nullptr) {
        context->WorldEventsController->RegisterEvent(
            WorldEventUnitDeath(GetTransform().Position(), handle, killer));
    }
    // The push comes last because the death event above still needs the unit's position.
    if (context != nullptr && context->ObjectsPool != nullptr) {
        context->ObjectsPool->Push(&GetObject());
    }
}

void UnitObject::ResetInObjectsPool() {
    InGameObjectBase::ResetInObjectsPool();
    // `isDead` is not touched here; it stays set until `InitializeImpl` starts the next life.
    currentUnitProxy = UnitIdProxy();
    SetCurrentBrain(nullptr);
    SetCurrentCar(nullptr);
    isDisabled.Reset();
}

void UnitObject::UpdateAvailability() {
    // All four conditions must hold. After `Kill` sets `isDead`, an available unit goes from true
    // to false and raises once; the later `OnDisable` computes false again and stays silent.
    const bool value = isEnabled && IsAlive() && !isDead && GetObject().IsActiveInHierarchy();
    if (value == isAvailable) {
        return;
    }
    isAvailable = value;
    const UnitIdProxy handle = currentUnitProxy;
    onChangeIsAvailable.Raise(handle, value);
}

void UnitObject::OnHealthChange(const HealthChangeEvent& change) {
    // Health of 0 or below kills, 0.5 does not. The origin of the change is passed on as the
    // killer.
    if (change.CurrentHealth <= 0.0f) {
        Kill(change.ChangeOrigin);
    }
}

void UnitObject::OnDisabledChange(bool disabled) {
    // Once the unit is no longer alive its object is left alone, so lifting a disable doesn't
    // switch a dead unit back on.
    if (IsAlive()) {
        GetObject().SetActive(!disabled);
    }
}

}  // namespace MainProject::UnitPart
