/*
 * Runs the loot bag's cycle of hanging on a carrier, being thrown off at its death and returning.
 * `Awake` stores the authored parent and pose, and `Reinitialize` restores them and subscribes to
 * the carrier's death. That event throws the bag and starts `ReturnRoutine`, whose final tween
 * calls `Reinitialize` again, which closes the loop.
 */
#include "economy/pickups/CitizenRobberMoneyBag.h"

#include "economy/pickups/BagCarrying.h"
#include "frame/units/IUnit.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/tween/Tweens.h"

namespace MainProject {

TOWNHOLD_COMPONENT(CitizenRobberMoneyBag);

void CitizenRobberMoneyBag::Awake() {
    Engine::Transform& transform = GetTransform();
    spawnParent = transform.Parent() != nullptr ? &transform.Parent()->GetObject() : nullptr;
    spawnPosition = transform.LocalPosition();
    spawnRotation = transform.LocalRotation();
}

void CitizenRobberMoneyBag::Start() {
    Reinitialize();
}

void CitizenRobberMoneyBag::OnDestroy() {
    Unsubscribe();
}

// Compares the present parent with the one stored in `Awake`, so a bag that had no parent then, or
// whose parent is gone, does not count as carried.
bool CitizenRobberMoneyBag::IsCarried() const {
    const Engine::SceneObject* parent = spawnParent.Get();
    return parent != nullptr && GetTransform().Parent() == &parent->GetTransform();
}

void CitizenRobberMoneyBag::Reinitialize() {
    Engine::Transform& transform = GetTransform();
    // A sinking tween still running would go on moving the bag away from the pose set below.
    Engine::Tweens::Kill(transform);
    BagCarrying::SetCarried(GetObject(), true, colliders);
    if (Engine::SceneObject* parent = spawnParent.Get()) {
        // The bag must be back under its parent before the carrier is looked up, because the
        // search goes up the hierarchy.
        transform.SetParent(&parent->GetTransform(), false);
    }
    transform.SetLocalPosition(spawnPosition);
    transform.SetLocalRotation(spawnRotation);
    // Drops the subscription to the previous carrier while `unit` still refers to it, so repeated
    // calls do not pile up listeners.
    Unsubscribe();
    UnitPart::IUnit* carrier = GetComponentInParent<UnitPart::IUnit>(true);
    unit = carrier != nullptr ? Engine::Ref<UnitPart::IUnit>(carrier) : Engine::Ref<UnitPart::IUnit>();
    targetOfActive = carrier != nullptr ? &carrier->sceneObject() : nullptr;
    if (carrier != nullptr) {
        carrier->OnDead().Subscribe(this, &CitizenRobberMoneyBag::OnCarrierDead);
    }
}

void CitizenRobberMoneyBag::Unsubscribe() {
    if (UnitPart::IUnit* carrier = unit.Get()) {
        carrier->OnDead().UnsubscribeAll(this);
    }
}

void CitizenRobberMoneyBag::OnCarrierDead(const UnitPart::UnitIdProxy&, const InGameObjectIdProxy&) {
    // Listening ends first, so another death event from this carrier cannot throw the bag again
    // while it lies or sinks; `Reinitialize` subscribes anew.
    Unsubscribe();
    isAlife = false;
    StopAllRoutines();
    const Engine::Vector3 push = BagCarrying::ThrowOff(GetObject(), colliders, forwardForce, upForce);
    StartRoutine(ReturnRoutine(push));
}

Engine::Routine CitizenRobberMoneyBag::ReturnRoutine(Engine::Vector3 push) {
    co_await Engine::WaitFrame{};
    BagCarrying::Throw(GetObject(), push, forceMode);
    co_await Engine::WaitSeconds{LIE_TIME};
    // Shapes off and body kinematic let the tween pull the bag through the ground without
    // collisions or gravity interfering.
    BagCarrying::SetCarried(GetObject(), true, colliders);
    Engine::Transform& transform = GetTransform();
    // A bag lying at height 2 sinks to 1. It is back on the carrier about 5.5 game seconds after
    // the throw, 4 lying and 1.5 sinking.
    Engine::Tweens::MoveY(transform, transform.Position().y - SINK_DEPTH, SINK_TIME).OnComplete([this] {
        Reinitialize();
    });
}

}  // namespace MainProject
