/*
 * Hands a weapon lying in the level to the player's unit after its model has flown there.
 * OnTriggerEnter closes the pickup and starts the tweens, and the end of the scale tween calls
 * Give, which stores the weapon, arms the unit and switches the pickup off. Without a model Give
 * runs at once.
 */
#include "economy/pickups/PickableWeaponBase.h"

#include "economy/pickups/PickupHelpers.h"
#include "frame/context/InGameContext.h"
#include "frame/inventory/UserInventoryController.h"
#include "frame/sound/receivers/SoundEventConfig.h"
#include "frame/units/IUnit.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "units/HierarchyTransformIdConfig.h"
#include "units/weapons/WeaponConfig.h"
#include "units/weapons/owner/IWeaponController.h"
#include "units/weapons/owner/UnitMiningController.h"

namespace MainProject {

TOWNHOLD_COMPONENT(PickableWeaponBase);

using Engine::Vector3;

void PickableWeaponBase::OnTriggerEnter(Engine::Collider& other) {
    if (!isActive) {
        return;
    }
    UnitPart::IUnit* unit = PickupHelpers::PlayersUnitOf(other);
    if (unit == nullptr) {
        return;
    }
    // Closed before the flight starts, so another touch during its half second cannot give the
    // weapon twice.
    isActive = false;
    if (Engine::ParticleSystem* effect = particle.Get()) {
        effect->Stop();
    }
    // Held as a Ref because the unit may be gone by the time the flight ends.
    Engine::Ref<Engine::SceneObject> unitObject(&unit->sceneObject());
    Engine::SceneObject* model = weaponVisualTransform.Get();
    if (model == nullptr) {
        Give(unitObject);
        return;
    }
    Engine::Transform& flying = model->GetTransform();
    flying.SetParent(nullptr);
    // With an anchor the model ends at full scale in the unit's hold; without one it shrinks away
    // where it stands. Both scale tweens last FLY_TIME, so Give comes at the same moment.
    Engine::TweenHandle scale;
    if (Engine::Transform* anchor = PickupHelpers::AnchorOf(*unit, attachAnchorConfig)) {
        flying.SetParent(anchor);
        Engine::Tweens::LocalMove(flying, Vector3::Zero(), FLY_TIME);
        Engine::Tweens::LocalRotate(flying, Vector3::Zero(), FLY_TIME);
        scale = Engine::Tweens::Scale(flying, Vector3::One(), FLY_TIME);
    } else {
        scale = Engine::Tweens::Scale(flying, Vector3::Zero(), FLY_TIME);
    }
    scale.OnComplete([this, unitObject] { Give(unitObject); });
}

void PickableWeaponBase::Give(const Engine::Ref<Engine::SceneObject>& unitObject) {
    if (weaponConfig != nullptr && InGameContext::Current != nullptr) {
        if (UserInventoryController* inventory = InGameContext::Current->InventoryController()) {
            inventory->AddWeapon(weaponConfig);
        }
    }
    // The unit may have died during the flight: the weapon is stored all the same.
    if (const Engine::SceneObject* body = unitObject.Get(); body != nullptr && weaponConfig != nullptr) {
        // The two uses are independent: a weapon with both flags set goes to both controllers.
        if (weaponConfig->UseOnAttack) {
            if (auto* owner = body->GetComponent<WeaponPart::IWeaponController>()) {
                owner->ActivateWeapon(weaponConfig);
            }
        }
        if (weaponConfig->UseOnMining) {
            if (auto* mining = body->GetComponent<WeaponPart::UnitMiningController>()) {
                mining->AddMiningWeapon(weaponConfig);
            }
        }
    }
    // The flight took the model out of the pickup's hierarchy, so switching off the pickup alone
    // would leave it visible.
    if (Engine::SceneObject* model = weaponVisualTransform.Get()) {
        model->SetActive(false);
    }
    GetObject().SetActive(false);
}

}  // namespace MainProject
