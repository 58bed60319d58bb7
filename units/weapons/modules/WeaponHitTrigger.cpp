/*
 * Turns physics trigger entries into reports of targets that may be hit. Awake prepares the
 * collider, Initialize supplies the owner's health and team for the filter, and Activate and
 * Deactivate open and close the box around a blow.
 */
#include "units/weapons/modules/WeaponHitTrigger.h"

#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "units/health/IHealth.h"
#include "units/weapons/modules/WeaponHitRules.h"

namespace MainProject::WeaponPart {

TOWNHOLD_COMPONENT(WeaponHitTrigger);

void WeaponHitTrigger::Awake() {
    if (selfCollider.IsUnset()) {
        selfCollider = GetComponent<Engine::Collider>();
    }
    if (Engine::Collider* collider = selfCollider.Get()) {
        collider->IsTrigger = true;
    }
    // The box starts closed and waits for Activate.
    SetColliderOn(false);
}

void WeaponHitTrigger::Initialize(UnitPart::IHealth* health, ITeam* team, bool ignore) {
    selfHealth = health;
    selfTeam = team;
    ignoreTeams = ignore;
}

void WeaponHitTrigger::Activate() {
    SetColliderOn(true);
}

void WeaponHitTrigger::Deactivate() {
    SetColliderOn(false);
}

void WeaponHitTrigger::SetColliderOn(bool on) {
    if (Engine::Collider* collider = selfCollider.Get()) {
        collider->SetEnabled(on);
    }
}

void WeaponHitTrigger::OnTriggerEnter(Engine::Collider& other) {
    // `ignoreTeams` goes in as `hitAllies`, so true lets allies through. The owner's own health is
    // refused either way.
    UnitPart::IHealth* health =
        WeaponHitRules::HittableHealth(other, selfHealth.Get(), selfTeam, ignoreTeams);
    if (health == nullptr) {
        return;
    }
    OnTargetEnter.Raise(&other.GetObject(), health, other.ClosestPointOnBounds(GetTransform().Position()));
}

}  // namespace MainProject::WeaponPart
