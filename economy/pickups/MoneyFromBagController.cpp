/*
 * Runs one pooled note from its launch out of a bag to its return to the pool. Activate undoes
 * what an earlier pick-up switched off and starts FlyRoutine; both contact callbacks lead to
 * Touch, which pays and hands the visible model to tweens, and the end of the shrink calls
 * PutBack. The isActive flag is the gate between these steps: Activate opens it and the first
 * accepted touch closes it. Awake has to record the authored pose before the first PutBack
 * restores it.
 */
#include "economy/pickups/MoneyFromBagController.h"

#include "economy/pickups/PickupHelpers.h"
#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/sound/receivers/SoundEventConfig.h"
#include "platform/anim/Animator.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/contacts/Collision.h"
#include "platform/tween/Tweens.h"
#include "units/HierarchyTransformIdConfig.h"

namespace MainProject {

TOWNHOLD_COMPONENT(MoneyFromBagController);

using Engine::Vector3;

// Picking reparents the model and shrinks it to zero, so its authored offset and scale must be
// recorded before any flight.
void MoneyFromBagController::Awake() {
    if (Engine::SceneObject* note = target.Get()) {
        startTargetOffset = note->GetTransform().LocalPosition();
        startTargetScale = note->GetTransform().LocalScale();
    }
}

void MoneyFromBagController::Activate(const std::vector<Engine::Collider*>& bagShapes, int amount,
                                      const Engine::Transform& spawn) {
    isActive = true;
    moneyPerAdd = amount;
    if (Engine::Animator* animator = stateMachine.Get()) {
        animator->SetEnabled(true);
    }
    if (Engine::Collider* shape = mainCollider.Get()) {
        shape->SetEnabled(true);
    }
    GetTransform().SetPositionAndRotation(spawn.Position(), spawn.Rotation());
    // Every shape of the note passes through every shape of its bag, or the bag would knock it about.
    std::vector<Engine::Collider*> ownShapes;
    GetObject().GetComponentsInChildren(ownShapes, true);
    for (const Engine::Collider* own : ownShapes) {
        for (const Engine::Collider* bagShape : bagShapes) {
            Engine::Physics::IgnoreCollision(*own, *bagShape);
        }
    }
    // On reuse the body is still kinematic from the last pick-up; it turns dynamic only after the
    // pose and the ignored pairs are set.
    if (Engine::Rigidbody* body = GetComponent<Engine::Rigidbody>()) {
        body->IsKinematic = false;
    }
    StopAllRoutines();
    StartRoutine(FlyRoutine());
}

// With the default delay of 0.5 s and a rise of 0.3 s the note is up about 0.8 s after Activate.
// The anchor is detached first, so the falling body no longer carries it while it rises. "Play" is
// triggered as the rise starts.
Engine::Routine MoneyFromBagController::FlyRoutine() {
    co_await Engine::WaitSeconds{delayToFlyUp};
    if (Engine::SceneObject* rising = anchor.Get()) {
        rising->GetTransform().SetParent(nullptr);
        Engine::Tweens::MoveY(rising->GetTransform(), FLY_UP_HEIGHT, FLY_UP_TIME);
    }
    if (Engine::Animator* animator = stateMachine.Get()) {
        animator->SetTrigger("Play");
    }
}

void MoneyFromBagController::OnCollisionEnter(const Engine::Collision& collision) {
    Touch(*collision.Collider);
}

void MoneyFromBagController::OnTriggerEnter(Engine::Collider& other) {
    Touch(other);
}

void MoneyFromBagController::Touch(const Engine::Collider& shape) {
    // Body and trigger may both report the same touch in one step: the first one takes it.
    if (!isActive || PickupHelpers::PlayersUnitOf(shape) == nullptr) {
        return;
    }
    isActive = false;
    // A touch during the ground delay cancels the pending rise, which would otherwise detach the
    // anchor in the middle of the pick-up.
    StopAllRoutines();
    if (Engine::Animator* animator = stateMachine.Get()) {
        animator->SetEnabled(false);
    }
    if (Engine::Collider* own = mainCollider.Get()) {
        own->SetEnabled(false);
    }
    if (Engine::Rigidbody* body = GetComponent<Engine::Rigidbody>()) {
        body->IsKinematic = true;
    }
    PickupHelpers::PayMoney(moneyPerAdd);
    PickupHelpers::PlayUiSound(pickMoneySound);
    Engine::SceneObject* note = target.Get();
    if (note == nullptr) {
        PutBack();
        return;
    }
    Engine::Transform& flying = note->GetTransform();
    // Under the touched shape the local goal moves with the unit. A rise still running moves only
    // the anchor, which no longer carries the note.
    flying.SetParent(&shape.GetTransform());
    Engine::Tweens::LocalMove(flying, Vector3(0, PICK_HEIGHT, 0), PICK_MOVE_TIME);
    // The shrink outlasts the move, 0.5 s against 0.3 s, so its completion is the one that ends
    // the pick-up.
    Engine::Tweens::Scale(flying, Vector3::Zero(), PICK_SHRINK_TIME).OnComplete([this] { PutBack(); });
}

// Tweens are killed before the poses are written, or a running one could overwrite them. The
// anchor goes home first because the note is then hung under it, and the push comes last so that
// the pool receives a complete note.
void MoneyFromBagController::PutBack() {
    Engine::SceneObject* rising = anchor.Get();
    Engine::SceneObject* note = target.Get();
    if (rising != nullptr) {
        Engine::Tweens::Kill(rising->GetTransform());
        rising->GetTransform().SetParent(&GetTransform(), false);
        rising->GetTransform().SetLocalPosition(Vector3::Zero());
        rising->GetTransform().SetLocalRotation(Engine::Quaternion::Identity());
    }
    if (note != nullptr) {
        Engine::Tweens::Kill(note->GetTransform());
        note->GetTransform().SetParent(rising != nullptr ? &rising->GetTransform() : &GetTransform(), false);
        note->GetTransform().SetLocalPosition(startTargetOffset);
        note->GetTransform().SetLocalRotation(Engine::Quaternion::Identity());
        note->GetTransform().SetLocalScale(startTargetScale);
    }
    InGameContext::LevelObjectsPool().Push(&GetObject());
}

}  // namespace MainProject
