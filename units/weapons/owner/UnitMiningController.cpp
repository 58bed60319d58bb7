/*
 * Polls in LateUpdate for a chance to mine and, once a node is found, has the weapon owner swap to
 * the tool and starts a routine that watches over the work. The flag isMining links the two: while
 * it is set, LateUpdate does nothing and the routine decides when to end. StopMining then clears
 * the flag, frees the face and returns the unit's weapon. Awake must have run first, since it
 * fetches the neighbour components used here.
 */
#include "units/weapons/owner/UnitMiningController.h"

#include <algorithm>

#include "economy/mining/MiningObject.h"
#include "economy/mining/MiningObjectsController.h"
#include "frame/context/InGameContext.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/movement/IUnitMoveController.h"
#include "units/movement/UnitFaceController.h"
#include "units/weapons/WeaponConfig.h"
#include "units/weapons/owner/FightBattleUnitController.h"
#include "units/weapons/owner/UnitWeaponController.h"

namespace MainProject::WeaponPart {

TOWNHOLD_COMPONENT(UnitMiningController);

void UnitMiningController::Awake() {
    weaponController = GetComponent<UnitWeaponController>();
    faceController = GetComponent<UnitPart::UnitFaceController>();
    moveController = GetComponent<UnitPart::IUnitMoveController>();
    // Added when absent, so the battle check works on units that were set up without this
    // component.
    fightController = &GetObject().GetOrAddComponent<FightBattleUnitController>();
}

void UnitMiningController::AddMiningWeapon(const WeaponConfig* weapon) {
    if (weapon == nullptr ||
        std::find(activeMineWeapons.begin(), activeMineWeapons.end(), weapon) != activeMineWeapons.end()) {
        return;
    }
    activeMineWeapons.push_back(weapon);
    // The tool is listed even without a weapon owner; just the showing of its visual is skipped
    // then.
    if (UnitWeaponController* owner = weaponController.Get()) {
        owner->ActivateWeaponVisual(weapon);
    }
}

bool UnitMiningController::InBattle() const {
    const FightBattleUnitController* fight = fightController.Get();
    return fight != nullptr && fight->OnBattle();
}

float UnitMiningController::SqrSpeed() const {
    const UnitPart::IUnitMoveController* mover = moveController.Get();
    // A unit without a mover counts as standing still, so it can mine.
    return mover != nullptr ? mover->Velocity().SqrMagnitude() : 0.0f;
}

void UnitMiningController::LookAt(const MiningObject& node) {
    if (UnitPart::UnitFaceController* face = faceController.Get()) {
        face->SetLookPoint(node.GetLookPoint(GetTransform().Position()));
    }
}

void UnitMiningController::LateUpdate() {
    if (InBattle() || isMining || activeMineWeapons.empty()) {
        return;
    }
    UnitWeaponController* owner = weaponController.Get();
    // The limit is a squared speed: with the default 0.5, moving at 0.8 gives 0.64 and blocks
    // mining, while 0.7 gives 0.49 and passes.
    if (owner == nullptr || SqrSpeed() > speedToStopMine || owner->CurrentTarget().has_value()) {
        return;
    }
    const InGameContext* context = InGameContext::Current.get();
    const MiningObjectsController* registry =
        context != nullptr ? context->MiningObjectsController() : nullptr;
    if (registry == nullptr) {
        return;
    }
    const std::optional<MineInfo> found =
        registry->FindClosest(activeMineWeapons, GetTransform().Position(), lastTarget.Get());
    if (!found.has_value() || found->MiningObject == nullptr || found->Weapon == nullptr) {
        return;
    }
    MiningObject& node = *found->MiningObject;
    lastTarget = &node;
    owner->SetMiningWeapon(found->Weapon, &node.GetTransform());
    LookAt(node);
    isMining = true;
    StopRoutine(mineRoutine);
    // The routine takes its node as a Ref by value, so its own copy lives on across the waits
    // after this call has returned.
    mineRoutine = StartRoutine(MineRoutine(found->Weapon->MinedInfo.TimeOnMine, lastTarget));
}

Engine::Routine UnitMiningController::MineRoutine(float delay, Engine::Ref<MiningObject> node) {
    while (true) {
        if (const MiningObject* target = node.Get()) {
            LookAt(*target);
        }
        co_await Engine::WaitSeconds{delay};
        UnitWeaponController* owner = weaponController.Get();
        // The weapon owner's automatic targeting is off during mining, so the routine looks for
        // enemies itself, once per delay. Passing true makes the owner pick its fight target at
        // once instead of in its next update.
        if (InBattle() || (owner != nullptr && owner->FindFightTarget())) {
            StopMining(true);
            co_return;
        }
        // Fetched again after the wait, because the node seen before it may be gone by now.
        const MiningObject* target = node.Get();
        const Engine::Vector3 position = GetTransform().Position();
        // Reaching the mining distance already ends the work: with a MineDistance of 2, a unit at
        // 1.9 goes on and one at exactly 2 stops.
        if (target == nullptr || SqrSpeed() >= speedToStopMine || !target->IsAvailable() ||
            Engine::Vector3::Distance(position, target->GetClosestCenter(position)) >=
                target->MineDistance()) {
            StopMining(false);
            co_return;
        }
    }
}

void UnitMiningController::StopMining(bool findTarget) {
    isMining = false;
    if (UnitPart::UnitFaceController* face = faceController.Get()) {
        face->StopLookPoint();
    }
    if (UnitWeaponController* owner = weaponController.Get()) {
        owner->StopMiningWeapon(findTarget);
    }
}

void UnitMiningController::OnDisable() {
    // Switching the unit off drops the routine: forget the strike so mining can start again later.
    if (!isMining) {
        return;
    }
    isMining = false;
    StopRoutine(mineRoutine);
    if (UnitPart::UnitFaceController* face = faceController.Get()) {
        face->StopLookPoint();
    }
    if (UnitWeaponController* owner = weaponController.Get()) {
        // Unlike StopMining, this gives automatic targeting back without activating a weapon on a
        // unit that is being switched off.
        owner->SetAutoUpdateTarget(true);
    }
}

}  // namespace MainProject::WeaponPart
