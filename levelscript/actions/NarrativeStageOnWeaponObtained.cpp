/*
 * Two stage actions that wait for one configured weapon to be obtained, the second also for a set
 * of linked enemies to be gone. The first stays subscribed past the end of its stage, until the
 * weapon arrives or the action is destroyed; the second lets go at the stage end. In both,
 * `inventory` is non-null just while subscribed, so it doubles as the subscription flag.
 */
#include "levelscript/actions/NarrativeStageOnWeaponObtained.h"

#include "frame/context/InGameContext.h"
#include "frame/inventory/UserInventoryController.h"
#include "levelscript/actions/EnemyHandles.h"
#include "levelscript/script/NarrativeStage.h"
#include "platform/data/TypeRegistry.h"
#include "units/weapons/WeaponConfig.h"

namespace MainProject {

TOWNHOLD_COMPONENT(NarrativeStageOnWeaponObtained);
TOWNHOLD_COMPONENT(NarrativeStageOnWeaponObtainedAndEnemiesKilled);

namespace {

UserInventoryController* LevelInventory() {
    return InGameContext::Current != nullptr ? InGameContext::Current->InventoryController() : nullptr;
}

}  // namespace

void NarrativeStageOnWeaponObtained::OnStartStage() {
    if (inventory != nullptr) {
        return;  // still waiting from an earlier start
    }
    inventory = LevelInventory();
    if (inventory != nullptr) {
        inventory->OnWeaponObtained.Subscribe(this, &NarrativeStageOnWeaponObtained::OnWeaponObtained);
    }
}

void NarrativeStageOnWeaponObtained::OnWeaponObtained(const WeaponPart::WeaponConfig* weapon) {
    // The null test comes first so that an event without a weapon cannot match a `config` that was
    // left unset.
    if (weapon == nullptr || weapon != config) {
        return;
    }
    if (inventory != nullptr) {
        inventory->OnWeaponObtained.UnsubscribeAll(this);
        // Cleared along with the subscription, since a later start would otherwise take the old
        // pointer for a running wait and return early.
        inventory = nullptr;
    }
    if (NarrativeStage* stage = Stage()) {
        stage->CompleteStage();
    }
}

void NarrativeStageOnWeaponObtained::OnDestroy() {
    // The pointer is compared before it is used: if the level context has gone or changed, the old
    // inventory may no longer exist and must not be touched.
    if (inventory != nullptr && inventory == LevelInventory()) {
        inventory->OnWeaponObtained.UnsubscribeAll(this);
    }
    inventory = nullptr;
    NarrativeStageActionBase::OnDestroy();
}

void NarrativeStageOnWeaponObtainedAndEnemiesKilled::OnStartStage() {
    // Drops what an earlier start subscribed to while `inventory` and `enemies` still name it;
    // both are overwritten below.
    Unsubscribe();
    inventory = LevelInventory();
    if (inventory != nullptr) {
        inventory->OnWeaponObtained.Subscribe(
            this, &NarrativeStageOnWeaponObtainedAndEnemiesKilled::OnWeaponObtained);
    }
    enemies = linkedEnemiesHelper.GetEnemies();
    for (const UnitPart::UnitIdProxy& enemy : enemies) {
        if (enemy.HasValue()) {
            enemy.OnChangeAlive().Subscribe(
                this, &NarrativeStageOnWeaponObtainedAndEnemiesKilled::OnEnemyChangeAlive);
        }
    }
}

void NarrativeStageOnWeaponObtainedAndEnemiesKilled::OnEndStage() {
    Unsubscribe();
}

void NarrativeStageOnWeaponObtainedAndEnemiesKilled::OnDestroy() {
    // This test must precede Unsubscribe, which calls into any non-null inventory.
    if (inventory != nullptr && inventory != LevelInventory()) {
        inventory = nullptr;  // the level that owned it is gone
    }
    Unsubscribe();
    NarrativeStageActionBase::OnDestroy();
}

void NarrativeStageOnWeaponObtainedAndEnemiesKilled::Unsubscribe() {
    if (inventory != nullptr) {
        inventory->OnWeaponObtained.UnsubscribeAll(this);
        inventory = nullptr;
    }
    for (const UnitPart::UnitIdProxy& enemy : enemies) {
        enemy.OnChangeAlive().UnsubscribeAll(this);
    }
}

void NarrativeStageOnWeaponObtainedAndEnemiesKilled::OnWeaponObtained(
    const WeaponPart::WeaponConfig* weapon) {
    if (weapon != nullptr && weapon == config) {
        // Remembered because the goals may be met in either order: weapon first, and the last
        // enemy's death completes the stage; enemies first, and this event does.
        weaponObtained = true;
    }
    TestEnemies();
}

void NarrativeStageOnWeaponObtainedAndEnemiesKilled::OnEnemyChangeAlive(const UnitPart::UnitIdProxy&, bool) {
    TestEnemies();
}

void NarrativeStageOnWeaponObtainedAndEnemiesKilled::TestEnemies() {
    // Runs on weapon and enemy events but not at the start, so enemies gone beforehand are noticed
    // with the next event.
    if (EnemyHandles::AnyAvailable(enemies)) {
        return;
    }
    if (weaponObtained) {
        OnAllDie();
    }
}

void NarrativeStageOnWeaponObtainedAndEnemiesKilled::OnAllDie() {
    if (NarrativeStage* stage = Stage()) {
        stage->CompleteStage();
    }
}

}  // namespace MainProject
