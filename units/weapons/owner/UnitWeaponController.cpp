#include "units/weapons/owner/UnitWeaponController.h"

#include "frame/context/InGameContext.h"
#include "frame/ids/IInGameObject.h"
#include "frame/inventory/UserInventoryController.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/animation/IUnitAnimatorController.h"
#include "units/movement/IUnitMoveController.h"
#include "units/sound/BaseUnitSoundController.h"
#include "units/stats/IUnitStats.h"
#include "units/stats/UnitStatsPlayer.h"
#include "units/weapons/IWeapon.h"
#include "units/weapons/IWeaponEventDispatcher.h"
#include "units/weapons/WeaponConfig.h"
#include "units/weapons/WeaponTargetHelper.h"
#include "units/weapons/owner/UnitMiningController.h"

namespace MainProject::WeaponPart {

TOWNHOLD_COMPONENT(UnitWeaponController);

UnitWeaponController::UnitWeaponController() = default;
// Defined here, where IWeapon is a complete type; the header just declares it, and unique_ptr
// needs the full type to delete the weapons.
UnitWeaponController::~UnitWeaponController() = default;

SoundPart::SoundEventReceiver* UnitWeaponController::SoundEventReceiver() const {
    const UnitPart::BaseUnitSoundController* sounds = soundController.Get();
    return sounds != nullptr ? sounds->SoundEventReceiver() : nullptr;
}

const std::unordered_set<InGameObjectIdProxy>* UnitWeaponController::RevengeTargets() const {
    const UnitPart::IUnitStats* unitStats = stats.Get();
    return unitStats != nullptr ? unitStats->RevengeTargets() : nullptr;
}

void UnitWeaponController::SetCurrentTarget(const std::optional<WeaponTargetData>& value) {
    // The target step may set the same value frame after frame; this check keeps listeners from
    // hearing it again.
    if (value == currentTarget) {
        return;
    }
    currentTarget = value;
    const std::optional<WeaponTargetData> raised = currentTarget;  // listeners may set it again
    onTargetChanged.Raise(raised);
}

void UnitWeaponController::ActivateWeapon(const WeaponConfig* weapon) {
    if (weapon == nullptr || (activeWeapon != nullptr && activeWeapon->WeaponConfig() == weapon)) {
        return;
    }
    // The old weapon is put away before the new one is looked up, so when the asset makes no
    // weapon the unit is left with none active. Nothing is stored in that case, and a later call
    // tries again.
    DeactivateActiveWeapon();
    IWeapon* next = nullptr;
    for (const auto& [asset, object] : weapons) {
        if (asset == weapon) {
            next = object.get();
            break;
        }
    }
    if (next == nullptr) {
        std::unique_ptr<IWeapon> created = weapon->CreateInstance(*this);
        if (created == nullptr) {
            Engine::Log::Error("UnitWeaponController: weapon asset '" + weapon->Name() + "' made no weapon");
            return;
        }
        next = created.get();
        // Growing the vector moves the unique_ptr and not the weapon itself, so raw pointers such
        // as next and activeWeapon stay valid.
        weapons.emplace_back(weapon, std::move(created));
    }
    activeWeapon = next;
    activeWeapon->SetIsActive(true);
}

void UnitWeaponController::DeactivateActiveWeapon() {
    if (activeWeapon == nullptr) {
        return;
    }
    IWeapon* weapon = activeWeapon;
    weapon->SetIsActive(false);
    weapon->Deactivate();
    // Cleared after both calls, so code they reach still sees this weapon as the active one.
    activeWeapon = nullptr;
}

void UnitWeaponController::SetMiningWeapon(const WeaponConfig* weapon, Engine::Transform*) {
    if (activeWeapon == nullptr) {
        return;
    }
    // Must be read before ActivateWeapon replaces the active weapon, or the tool itself would be
    // remembered as the weapon to return to. Automatic targeting goes off because the next target
    // step could replace the objectless target set below.
    lastWeapon = activeWeapon->WeaponConfig();
    autoUpdateTarget = false;
    ActivateWeapon(weapon);
    // A target without an object: enough for the tool to pull its trigger.
    SetCurrentTarget(WeaponTargetData{Engine::Vector3::Zero(), InGameObjectIdProxy()});
    UpdateActiveWeapon();
}

void UnitWeaponController::StopMiningWeapon(bool findTarget) {
    autoUpdateTarget = true;
    // The mining target is dropped before the swap, so it is not handed on to the returning
    // weapon.
    SetCurrentTarget(std::nullopt);
    ActivateWeapon(lastWeapon);
    if (findTarget) {
        UpdateTarget();
    }
}

void UnitWeaponController::ActivateWeaponVisual(const WeaponConfig* weapon) {
    if (activeWeapon == nullptr) {
        return;
    }
    lastWeapon = activeWeapon->WeaponConfig();
    ActivateWeapon(weapon);
    autoUpdateTarget = true;
    SetCurrentTarget(std::nullopt);
    // The round trip leaves the tool's object in the weapons list. If the tool is already the
    // active weapon, both ActivateWeapon calls return at once.
    ActivateWeapon(lastWeapon);
}

bool UnitWeaponController::FindFightTarget() {
    // During mining the active weapon is the tool, so the range comes from the remembered weapon.
    // Before any tool was used or shown there is none, and the answer is false.
    return lastWeapon != nullptr &&
           WeaponTargetHelper::FindAnyTargetAtRange(this, lastWeapon->TargetingRange);
}

void UnitWeaponController::Awake() {
    inGameObject = GetComponent<IInGameObject>();
    animatorController = GetComponent<UnitPart::IUnitAnimatorController>();
    weaponEventDispatcher = GetComponentInChildren<IWeaponEventDispatcher>(true);
    soundController = GetComponent<UnitPart::BaseUnitSoundController>();
    stats = GetComponent<UnitPart::IUnitStats>();
    moveController = GetComponent<UnitPart::IUnitMoveController>();
    if (IInGameObject* self = inGameObject.Get()) {
        self->OnChangeAlive().Subscribe(this, &UnitWeaponController::OnChangeAlive);
    }
}

void UnitWeaponController::Start() {
    started = true;
    if (GetComponent<UnitPart::UnitStatsPlayer>() != nullptr) {
        TakeInventoryWeapons();
    }
}

void UnitWeaponController::OnChangeAlive(const InGameObjectIdProxy&, bool alive) {
    if (!alive) {
        // Death opens the way for another take: Start takes the weapons in the first life, this
        // line resets the flag, and the next alive event takes them again.
        inventoryTaken = false;
    } else if (started && GetComponent<UnitPart::UnitStatsPlayer>() != nullptr) {
        // A new life from the pool: the first life takes them when it starts.
        TakeInventoryWeapons();
    }
}

void UnitWeaponController::TakeInventoryWeapons() {
    if (inventoryTaken) {
        return;
    }
    const InGameContext* context = InGameContext::Current.get();
    const UserInventoryController* inventory = context != nullptr ? context->InventoryController() : nullptr;
    if (inventory == nullptr) {
        return;
    }
    // Set before the loop, so a nested call returns early, but after the inventory was found, so
    // an attempt without one can be repeated.
    inventoryTaken = true;
    UnitMiningController* miner = GetComponent<UnitMiningController>();
    // Copied: taking a weapon may reach code that changes the inventory.
    const std::vector<UserInventoryController::WeaponInfo> owned = inventory->ActiveWeapons;
    for (const UserInventoryController::WeaponInfo& info : owned) {
        if (info.WeaponConfig == nullptr) {
            continue;
        }
        // Each fighting weapon replaces the one before: with two in the list, the first is
        // activated, then put away for the second. A weapon with both flags is activated and also
        // given to the miner.
        if (info.WeaponConfig->UseOnAttack) {
            ActivateWeapon(info.WeaponConfig);
        }
        if (info.WeaponConfig->UseOnMining && miner != nullptr) {
            miner->AddMiningWeapon(info.WeaponConfig);
        }
    }
}

void UnitWeaponController::OnEnable() {
    if (activeWeapon != nullptr || weaponsConfigs.empty()) {
        return;
    }
    int index = activeWeaponId;
    // With two configs the valid ids are 0 and 1; an id of 2 or -1 is logged and becomes 0.
    if (index < 0 || index >= static_cast<int>(weaponsConfigs.size())) {
        Engine::Log::Error(
            "UnitWeaponController: activeWeaponId is outside weaponsConfigs; the first weapon is taken");
        index = 0;
    }
    ActivateWeapon(weaponsConfigs[static_cast<size_t>(index)]);
}

void UnitWeaponController::OnDisable() {
    // Listeners hear the loss of the target while the weapon is still active.
    SetCurrentTarget(std::nullopt);
    DeactivateActiveWeapon();
}

void UnitWeaponController::OnDestroy() {
    if (IInGameObject* self = inGameObject.Get()) {
        self->OnChangeAlive().UnsubscribeAll(this);
    }
    // Cleared first, since the weapon it points at is destroyed below. Dispose runs on all weapons
    // before the list frees them.
    activeWeapon = nullptr;
    for (auto& [asset, weapon] : weapons) {
        weapon->Dispose();
    }
    weapons.clear();
}

void UnitWeaponController::Update() {
    if (autoUpdateTarget) {
        // Runs before the weapon step, so a target found now reaches the weapon in the same frame.
        UpdateTarget();
    }
    UpdateActiveWeapon();
}

void UnitWeaponController::UpdateTarget() {
    const UnitPart::IUnitMoveController* mover = moveController.Get();
    if (activeWeapon == nullptr ||
        (mover != nullptr && mover->MovementState() == UnitPart::UnitMovementState::Climbing)) {
        SetCurrentTarget(std::nullopt);
        return;
    }
    std::optional<WeaponTargetData> candidate = activeWeapon->FindTarget(currentTarget);
    // With no living target to hold on to, the search result is taken as it is, and an empty one
    // clears the target.
    if (!currentTarget.has_value() || currentTarget->Target.IsNull() || !currentTarget->Target.IsAlive()) {
        SetCurrentTarget(candidate);
        return;
    }
    if (candidate.has_value()) {
        SetCurrentTarget(candidate);
        return;
    }
    // A live target the search no longer returns is kept until it gets too far.
    const IInGameObject* target = currentTarget->Target.Value();
    // With a LooseTargetRange of 12, a target at 11 is kept and one at 13 is dropped. The value
    // comes from the weapon now active.
    const float looseRange = activeWeapon->WeaponConfig()->LooseTargetRange;
    if (target != nullptr &&
        Engine::Vector3::Distance(GetTransform().Position(), target->transform().Position()) > looseRange) {
        SetCurrentTarget(std::nullopt);
    }
}

void UnitWeaponController::UpdateActiveWeapon() {
    IWeapon* weapon = activeWeapon;
    if (weapon == nullptr) {
        return;
    }
    // Disabling attacks hides the target from the weapon but leaves currentTarget alone, so the
    // attack can resume once the hold ends.
    const std::optional<WeaponTargetData> target = disableAttack.Value() ? std::nullopt : currentTarget;
    weapon->SetTargetData(target);
    if (target.has_value()) {
        lastTarget = currentTarget;
        weapon->SetIsTakeOn(true);
        weapon->SetIsTriggered(true);
    } else {
        if (lastTarget.has_value() && lastTarget->Target.IsAlive()) {
            // The face keeps looking at the last target while the blow runs out.
            const std::optional<WeaponTargetData> last = lastTarget;
            // Raised directly, not through SetCurrentTarget, so listeners see the old target while
            // currentTarget is unchanged.
            onTargetChanged.Raise(last);
        }
        weapon->SetIsTriggered(false);
        // A blow in progress keeps the weapon taken on; it is lowered in the first step that finds
        // the attack over. From then on the empty target is raised in each step without a target,
        // not just once.
        if (!weapon->IsAttack()) {
            weapon->SetIsTakeOn(false);
            lastTarget.reset();
            onTargetChanged.Raise(std::nullopt);
        }
    }
    // Comes last, so the weapon works with the target and trigger set in this step.
    weapon->UpdateWeapon();
}

}  // namespace MainProject::WeaponPart
