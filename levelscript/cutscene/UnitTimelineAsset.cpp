/*
 * Turns an authored unit clip into a behaviour that takes hold of a unit and later lets it go.
 * Each processed frame finds the unit on the bound object, changes the target if it is a different
 * one and applies the options; a pause, destruction or change of target removes them. The
 * hasTarget flag ties the two sides together: options are applied only while it is set, and
 * removal does nothing without it.
 */
#include "levelscript/cutscene/UnitTimelineAsset.h"

#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/units/IUnit.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/cutscene/TimelineAsset.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "units/IHierarchyTransformOwner.h"
#include "units/movement/IUnitMoveController.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject {

TOWNHOLD_REFLECTED(UnitTimelineAsset);
TOWNHOLD_TRACK_KIND(UnitTimelineTrack);

// Copies the options, so each behaviour has its own flags and prop list and later edits to the
// asset do not reach it. The config and template pointers inside the list are still shared.
std::unique_ptr<Engine::PlayableBehaviour> UnitTimelineAsset::CreateBehaviour() const {
    auto behaviour = std::make_unique<UnitTimelineBehaviour>();
    behaviour->ActivateRootAnimator = activateRootAnimator;
    behaviour->EnableKinematic = activateKinematic;
    behaviour->DisableMovement = disableMovement;
    behaviour->DisableAttack = disableAttack;
    behaviour->ActivateTrigger = activateTrigger;
    behaviour->HierarchySpawnDatas = hierarchySpawnDatas;
    return behaviour;
}

void UnitTimelineBehaviour::ProcessFrame(Engine::SceneObject* bound, float, const Engine::FrameInfo&) {
    UnitPart::IUnit* unit = bound != nullptr ? bound->GetComponent<UnitPart::IUnit>() : nullptr;
    // While no unit is held this runs on each frame, so a unit that is bound later is still picked
    // up; with a null unit SetTarget then changes nothing.
    if (!hasTarget || unit != currentTarget.Get()) {
        SetTarget(unit);
    }
    // Applied on each frame, not just on a new target, so a switch that other code flipped in
    // between is set again.
    ApplyOptions();
}

void UnitTimelineBehaviour::OnBehaviourPause(const Engine::FrameInfo& info) {
    // A pause reported while the effective state is still Playing keeps hold of the unit.
    if (info.EffectivePlayState != Engine::PlayState::Playing) {
        RemoveOptions();
    }
}

void UnitTimelineBehaviour::OnPlayableDestroy() {
    RemoveOptions();
}

void UnitTimelineBehaviour::SetTarget(UnitPart::IUnit* unit) {
    // The former unit must be released before the references below are overwritten, because the
    // removal works through them.
    RemoveOptions();
    if (unit == nullptr) {
        return;
    }
    hasTarget = true;
    currentTarget = unit;
    Engine::SceneObject& object = unit->sceneObject();
    rootAnimator = object.GetComponent<Engine::Animator>();
    targetBody = object.GetComponent<Engine::Rigidbody>();
    UnitPart::IUnitMoveController* move = unit->UnitMoveController();
    iUnitMoveController = move;
    // The same controller seen as a component, which is what can be disabled. It is null when the
    // controller is missing or is not a component, and DisableMovement then has no effect.
    moveControlAsComponent = dynamic_cast<Engine::Component*>(move);
    weaponController = object.GetComponent<WeaponPart::IWeaponController>();
}

void UnitTimelineBehaviour::ApplyOptions() {
    if (!hasTarget) {
        return;
    }
    SpawnItems();
    if (Engine::Animator* animator = rootAnimator.Get(); ActivateRootAnimator && animator != nullptr) {
        animator->SetEnabled(true);
    }
    if (Engine::Rigidbody* body = targetBody.Get(); EnableKinematic && body != nullptr) {
        body->IsKinematic = true;
    }
    if (UnitPart::IUnitMoveController* move = iUnitMoveController.Get(); ActivateTrigger && move != nullptr) {
        move->SetTriggerState(true);
    }
    if (Engine::Component* move = moveControlAsComponent.Get(); DisableMovement && move != nullptr) {
        move->SetEnabled(false);
    }
    if (WeaponPart::IWeaponController* weapons = weaponController.Get();
        DisableAttack && weapons != nullptr) {
        // Set under this behaviour's own token; RemoveOptions must use the same token to take it
        // back.
        weapons->DisableAttack().SetValue(true, Shared::TokenOwner(attackVote));
    }
}

void UnitTimelineBehaviour::SpawnItems() {
    UnitPart::IUnit* unit = currentTarget.Get();
    // A filled list means the props are already out, which keeps the call on each frame from
    // taking more. If no entry gave a prop, the list stays empty and the next frame tries again.
    if (!spawnedObjects.empty() || unit == nullptr || HierarchySpawnDatas.empty()) {
        return;
    }
    const auto* anchors = unit->sceneObject().GetComponentInChildren<UnitPart::IHierarchyTransformOwner>();
    if (anchors == nullptr) {
        return;
    }
    Shared::ObjectsPool& pool = InGameContext::LevelObjectsPool();
    for (const HierarchySpawnData& data : HierarchySpawnDatas) {
        // A bad entry is skipped alone: of three entries where the second has no template, the
        // first and third can still give props.
        if (data.IdConfig == nullptr || data.Template == nullptr) {
            continue;
        }
        Engine::Transform* anchor = anchors->GetHierarchyTransform(data.IdConfig);
        if (anchor == nullptr) {
            continue;
        }
        if (Engine::SceneObject* item = pool.Pop(data.Template, anchor)) {
            spawnedObjects.emplace_back(item);
        }
    }
}

void UnitTimelineBehaviour::RemoveOptions() {
    if (!hasTarget) {
        return;
    }
    // Cleared first, so a repeated call, such as a destroy after a pause, returns at the guard
    // above.
    hasTarget = false;
    if (!spawnedObjects.empty()) {
        Shared::ObjectsPool& pool = InGameContext::LevelObjectsPool();
        for (const Engine::Ref<Engine::SceneObject>& item : spawnedObjects) {
            // A prop that no longer exists is skipped instead of being pushed to the pool.
            if (Engine::SceneObject* object = item.Get()) {
                pool.Push(object);
            }
        }
        spawnedObjects.clear();
    }
    // Each switch is undone under the same option that set it, so the option flags must not change
    // while a unit is held. The values written are fixed, not remembered from before the clip.
    if (Engine::Animator* animator = rootAnimator.Get(); ActivateRootAnimator && animator != nullptr) {
        animator->SetEnabled(false);
    }
    if (Engine::Rigidbody* body = targetBody.Get(); EnableKinematic && body != nullptr) {
        body->IsKinematic = false;
    }
    if (UnitPart::IUnitMoveController* move = iUnitMoveController.Get(); ActivateTrigger && move != nullptr) {
        move->SetTriggerState(false);
    }
    if (Engine::Component* move = moveControlAsComponent.Get(); DisableMovement && move != nullptr) {
        move->SetEnabled(true);
    }
    if (WeaponPart::IWeaponController* weapons = weaponController.Get();
        DisableAttack && weapons != nullptr) {
        weapons->DisableAttack().SetValue(false, Shared::TokenOwner(attackVote));
    }
    // Dropped last, since the steps above still read these references.
    currentTarget = nullptr;
    rootAnimator = nullptr;
    targetBody = nullptr;
    iUnitMoveController = nullptr;
    moveControlAsComponent = nullptr;
    weaponController = nullptr;
}

}  // namespace MainProject
