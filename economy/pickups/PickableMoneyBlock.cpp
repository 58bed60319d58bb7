/*
 * Takes a dropped money pickup through its delay, growth, waiting time and end, then back to the
 * pool. OnEnable leaves the block hidden and closed to touches; Initialize must follow, as it sets
 * the amount and starts ShowRoutine, which opens the block once grown and starts LifeRoutine. From
 * then on a touch and the life time compete: the first to come clears isActive, and both ways end
 * in Deactivate.
 */
#include "economy/pickups/PickableMoneyBlock.h"

#include "economy/pickups/PickupHelpers.h"
#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/sound/receivers/SoundEventConfig.h"
#include "frame/units/IUnit.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "units/HierarchyTransformIdConfig.h"
#include "units/ragdoll/UnitRagdollReplacer.h"

namespace MainProject {

TOWNHOLD_COMPONENT(PickableMoneyBlock);

using Engine::Vector3;

// Only the offset is recorded, since OnEnable resets rotation to identity and scale to one.
void PickableMoneyBlock::Awake() {
    if (Engine::SceneObject* money = moneyVisualTransform.Get()) {
        startMoneyOffset = money->GetTransform().LocalPosition();
    }
}

void PickableMoneyBlock::OnEnable() {
    // A reused block may still hold its last flight: the money model goes home first.
    if (Engine::SceneObject* money = moneyVisualTransform.Get()) {
        Engine::Transform& model = money->GetTransform();
        Engine::Tweens::Kill(model);
        if (Engine::SceneObject* visual = visualTransform.Get()) {
            model.SetParent(&visual->GetTransform(), false);
        }
        model.SetLocalPosition(startMoneyOffset);
        model.SetLocalRotation(Engine::Quaternion::Identity());
        model.SetLocalScale(Vector3::One());
        // Deactivate switched the model off separately from the block, so it has to be switched on
        // separately too.
        money->SetActive(true);
    }
    isActive = false;
    SetColliderEnabled(false);
    // Zero scale hides the block during the delay and gives the growth its starting point.
    if (Engine::SceneObject* visual = visualTransform.Get()) {
        Engine::Tweens::Kill(visual->GetTransform());
        visual->GetTransform().SetLocalScale(Vector3::Zero());
    }
}

// Stopping the routines first drops a show or life countdown still pending from an earlier call,
// so only one runs at a time.
void PickableMoneyBlock::Initialize(Engine::Transform* target, int amount, float delay) {
    this->target = target != nullptr ? &target->GetObject() : nullptr;
    countToAdd = amount;
    delayToShow = delay;
    StopAllRoutines();
    StartRoutine(ShowRoutine());
}

// A unit at (4, 0, 7) whose first ragdoll child lies at (5.5, 0.3, 6) gives (5.5, 0, 6). If the
// target is gone, the block stays where it is.
Vector3 PickableMoneyBlock::PlacePosition() const {
    const Engine::SceneObject* body = target.Get();
    if (body == nullptr) {
        return GetTransform().Position();
    }
    const Vector3 unitPosition = body->GetTransform().Position();
    const auto* replacer = body->GetComponent<UnitPart::UnitRagdollReplacer>();
    const Engine::Transform* ragdoll = replacer != nullptr ? replacer->LastRagdollTransform() : nullptr;
    if (ragdoll == nullptr || ragdoll->ChildCount() == 0) {
        return unitPosition;
    }
    const Vector3 lies = ragdoll->GetChild(0).Position();
    return {lies.x, unitPosition.y, lies.z};
}

Engine::Routine PickableMoneyBlock::ShowRoutine() {
    co_await Engine::WaitSeconds{delayToShow};
    // The place is read after the delay, not in Initialize, so it follows a body that moved in the
    // meantime.
    GetTransform().SetPosition(PlacePosition());
    // The life time counts from the end of the growth: with a delay of 1 s and the default 20 s,
    // the block can be picked from about 1.3 s to 21.3 s. The lambda captures only this, so it may
    // outlive the routine that made it.
    auto becomePickable = [this] {
        SetColliderEnabled(true);
        isActive = true;
        StartRoutine(LifeRoutine());
    };
    Engine::SceneObject* visual = visualTransform.Get();
    if (visual == nullptr) {
        becomePickable();
        co_return;
    }
    Engine::Tweens::Scale(visual->GetTransform(), Vector3::One(), GROW_TIME).OnComplete(becomePickable);
}

Engine::Routine PickableMoneyBlock::LifeRoutine() {
    co_await Engine::WaitSeconds{lifeTime};
    // Cleared before the shrink, so a touch during that last half second pays nothing even though
    // the collider is still on.
    isActive = false;
    Engine::SceneObject* visual = visualTransform.Get();
    if (visual == nullptr) {
        Deactivate();
        co_return;
    }
    Engine::Tweens::Scale(visual->GetTransform(), Vector3::Zero(), PICK_TIME).OnComplete([this] {
        Deactivate();
    });
}

void PickableMoneyBlock::OnTriggerEnter(Engine::Collider& other) {
    if (!isActive) {
        return;
    }
    UnitPart::IUnit* unit = PickupHelpers::PlayersUnitOf(other);
    if (unit == nullptr) {
        return;
    }
    // Ends LifeRoutine, which could otherwise expire during the flight and return the block to the
    // pool a second time.
    StopAllRoutines();
    isActive = false;
    Engine::SceneObject* money = moneyVisualTransform.Get();
    if (money != nullptr) {
        money->GetTransform().SetParent(nullptr);
    }
    PickupHelpers::PayMoney(countToAdd);
    PickupHelpers::PlayUiSound(pickMoneySound);
    if (money == nullptr) {
        Deactivate();
        return;
    }
    Engine::Transform& model = money->GetTransform();
    if (Engine::Transform* anchor = PickupHelpers::AnchorOf(*unit, attachAnchorConfig)) {
        model.SetParent(anchor);
        Engine::Tweens::LocalMove(model, Vector3::Zero(), PICK_TIME);
        Engine::Tweens::LocalRotate(model, Vector3::Zero(), PICK_TIME);
    }
    // The shrink runs with or without an anchor, so the block gets back to the pool either way.
    Engine::Tweens::Scale(model, Vector3::Zero(), PICK_TIME).OnComplete([this] { Deactivate(); });
}

void PickableMoneyBlock::SetColliderEnabled(bool enabled) {
    if (Engine::Collider* shape = selfCollider.Get()) {
        shape->SetEnabled(enabled);
    }
}

// After a pick-up the model may hang under the unit's anchor, out of the block's hierarchy. It is
// taken off the unit and hidden by itself before the push; OnEnable hangs it back under the
// visual.
void PickableMoneyBlock::Deactivate() {
    if (Engine::SceneObject* money = moneyVisualTransform.Get()) {
        money->GetTransform().SetParent(nullptr);
        money->SetActive(false);
    }
    InGameContext::LevelObjectsPool().Push(&GetObject());
}

}  // namespace MainProject
