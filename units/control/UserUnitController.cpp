/*
 * Keeps one record of the player's unit and car, and brings everything that depends on it into
 * line when it changes. `SetTarget` replaces the unit and moves the subscriptions; the unit's own
 * events then report car changes and death. Each change updates the record first, then redirects
 * the stick and raises `OnChange`. A death starts a delayed respawn that ends in `SetTarget`
 * again, which closes the loop. The respawn point comes from the unit's start, leaving a car, or a
 * zone, unless a respawn target is set.
 */
#include "units/control/UserUnitController.h"

#include "citylife/cars/CarObject.h"
#include "citylife/citizens/UnitSpawnConfig.h"
#include "frame/context/InGameContext.h"
#include "frame/units/IUnit.h"
#include "levelscript/camera/AlphaOverlappingController.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Quaternion.h"
#include "platform/data/TypeRegistry.h"
#include "platform/storage/SettingsStore.h"
#include "units/UnitExtensions.h"
#include "units/UnitObject.h"
#include "units/control/RespawnZoneBase.h"
#include "units/control/UserInputController.h"
#include "units/stats/UnitStatsPlayer.h"
#include "units/weapons/owner/UnitWeaponController.h"

namespace MainProject {

TOWNHOLD_COMPONENT(UserUnitController);

Engine::Transform* UserUnitController::Data::GetActiveTransform() const {
    // The record's own car: the unit may have left it already, or died in it and gone to the pool.
    if (Car != nullptr) {
        return &Car->GetTransform();
    }
    return UnitPart::UnitExtensions::GetActiveTransform(Unit);
}

Engine::SceneObject* UserUnitController::Data::GetUnitSceneObject() const {
    // A handle can outlive its unit, so the value is checked even when the handle isn't null.
    UnitPart::IUnit* unit = Unit.Value();
    return unit != nullptr ? &unit->sceneObject() : nullptr;
}

bool UserUnitController::Data::IsEqual(const UnitPart::UnitIdProxy& other) const {
    // Two empty handles don't count as equal; both need a live unit.
    return Unit.HasValue() && other.HasValue() && Unit.Id() == other.Id();
}

bool UserUnitController::Data::IsEqual(const UnitPart::IUnit* unit) const {
    return unit != nullptr && Unit.HasValue() && unit->ProxyId() == Unit.Id();
}

void UserUnitController::Start() {
    if (setUnitOnStart.Get() == nullptr) {
        setUnitOnStart = Engine::Find::FirstObjectOfType<UnitPart::UnitObject>();
    }
    if (UnitPart::UnitObject* unit = setUnitOnStart.Get()) {
        SetTarget(unit->CurrentUnitProxy());
    }
    // Comes after `SetTarget`, which sets the respawn position to the unit's own place; a stored
    // zone must override that.
    lastZoneName = Engine::SettingsStore::GetString(prefsZoneSaveKey);
    if (!lastZoneName.empty()) {
        MoveToStoredZone();
    }
}

void UserUnitController::MoveToStoredZone() {
    for (const RespawnZoneBase* zone : Engine::Find::ObjectsOfType<RespawnZoneBase>()) {
        // The key is shared by all levels, so the name may match no zone here; the player then
        // stays put and keeps the starting respawn point.
        if (zone->GetObject().Name() != lastZoneName) {
            continue;
        }
        respawnPosition = zone->SpawnPoint();
        if (UnitPart::UnitStatsPlayer* player =
                Engine::Find::FirstObjectOfType<UnitPart::UnitStatsPlayer>()) {
            player->GetTransform().SetPosition(respawnPosition);
        }
        return;
    }
}

void UserUnitController::OnDestroy() {
    // Tests for a null handle, not a missing unit: a handle whose unit is gone still carries these
    // subscriptions.
    if (!current.Unit.IsNull()) {
        current.Unit.OnChangeCar().UnsubscribeAll(this);
        current.Unit.OnChangeAlive().UnsubscribeAll(this);
    }
}

void UserUnitController::SetTarget(const UnitPart::UnitIdProxy& newUnit) {
    // Null is let through even when the record is already empty, so clearing raises `OnChange`
    // each time.
    if (!newUnit.IsNull() && newUnit.Equals(current.Unit)) {
        return;
    }
    const Data old = current;
    if (!old.Unit.IsNull()) {
        // Without this, the death of a former unit would still start a respawn for the player.
        old.Unit.OnChangeCar().UnsubscribeAll(this);
        old.Unit.OnChangeAlive().UnsubscribeAll(this);
    }
    UnitPart::IUnit* unit = newUnit.Value();
    if (!newUnit.IsNull()) {
        newUnit.OnChangeCar().Subscribe(this, &UserUnitController::OnUnitChangeCar);
        newUnit.OnChangeAlive().Subscribe(this, &UserUnitController::OnUnitChangeAlive);
        if (unit != nullptr) {
            respawnPosition = unit->transform().Position();
            // Whatever body the player gets, it holds what the player owns.
            if (auto* weapons = unit->sceneObject().GetComponent<WeaponPart::UnitWeaponController>()) {
                weapons->TakeInventoryWeapons();
            }
            PointSeeThrough(&unit->sceneObject());
        }
    }
    // The record is replaced before `PointInput`, which reads it, and the event comes last, so
    // listeners find the stick already redirected.
    current = Data{newUnit, unit != nullptr ? unit->CurrentCar() : nullptr};
    PointInput();
    OnChange.Raise(old, current);
}

void UserUnitController::PointInput() {
    UserInputController* input =
        InGameContext::Current != nullptr ? InGameContext::Current->UserInputController : nullptr;
    if (input == nullptr) {
        return;
    }
    // Tested before the car, so a record whose unit is gone gets no input even if a car is still
    // set.
    if (!current.Unit.HasValue()) {
        input->SetInputTarget(nullptr);
    } else if (current.Car != nullptr) {
        input->SetInputTarget(&current.Car->GetObject());
    } else {
        input->SetInputTarget(current.GetUnitSceneObject());
    }
}

void UserUnitController::PointSeeThrough(Engine::SceneObject* body) {
    AlphaOverlappingController* seeThrough =
        InGameContext::Current != nullptr ? InGameContext::Current->AlphaOverlappingController : nullptr;
    auto* target = body != nullptr ? body->GetComponent<IAlphaOverlappedTarget>() : nullptr;
    // A body without a see-through target leaves the previous target in place.
    if (seeThrough != nullptr && target != nullptr) {
        seeThrough->SetNewTarget(target);
    }
}

void UserUnitController::OnUnitChangeCar(const UnitPart::UnitIdProxy&, CarObject*) {
    const Data old = current;
    UnitPart::IUnit* unit = current.Unit.Value();
    // The car is read from the unit rather than from the event's argument, so the record matches
    // the unit's state at this moment.
    current = Data{current.Unit, unit != nullptr ? unit->CurrentCar() : nullptr};
    PointInput();
    PointSeeThrough(current.Car != nullptr ? &current.Car->GetObject() : current.GetUnitSceneObject());
    // Getting out of a car is a safe place to come back to.
    if (current.Car == nullptr && unit != nullptr) {
        respawnPosition = unit->transform().Position();
    }
    OnChange.Raise(old, current);
}

void UserUnitController::OnUnitChangeAlive(const UnitPart::UnitIdProxy&, bool alive) {
    if (alive) {
        return;
    }
    // Drops a respawn still waiting, so a second death restarts the delay instead of spawning two
    // units.
    StopAllRoutines();
    StartRoutine(RespawnRoutine());
}

Engine::Routine UserUnitController::RespawnRoutine() {
    co_await Engine::WaitSeconds{RESPAWN_DELAY};
    // Someone else may have given the player a unit meanwhile.
    if (respawnConfig == nullptr || current.Unit.HasValue()) {
        // Checked after the wait, since the record can change during it. With no config, or with a
        // live unit in the handle, nothing is spawned.
        co_return;
    }
    // The position is read now, not at death, so a zone or target set during the delay counts. If
    // no unit comes back, the record stays as it is and this routine doesn't retry.
    if (UnitPart::IUnit* unit = respawnConfig->SpawnOne(RespawnPosition(), Engine::Quaternion::Identity())) {
        // Subscribes to the new unit, so its death leads back to this routine.
        SetTarget(unit->CurrentUnitProxy());
    }
}

Engine::Vector3 UserUnitController::RespawnPosition() const {
    // A registered target outranks zones and remembered places, and its position is read at the
    // moment of the call, so a moving target is followed.
    if (const Engine::SceneObject* target = respawnTarget.Get()) {
        return target->GetTransform().Position();
    }
    return respawnPosition;
}

void UserUnitController::RegisterRespawnTarget(Engine::Transform* target) {
    respawnTarget = target != nullptr ? &target->GetObject() : nullptr;
}

void UserUnitController::SetRespawnZone(const std::string& zoneName, Engine::Vector3 position) {
    // Walking through the same zone again costs no write to the store and leaves the respawn
    // position alone.
    if (zoneName == lastZoneName) {
        return;
    }
    Engine::SettingsStore::SetString(prefsZoneSaveKey, zoneName);
    // Saved at once, so that a later `Start`, in this level or another, can find the zone by name.
    Engine::SettingsStore::Save();
    lastZoneName = zoneName;
    respawnPosition = position;
}

}  // namespace MainProject
