/*
 * Turns attack stages into starts and stops of the configured sounds on the unit's receiver, and
 * the hits of a damage module into the hit sound. Activate fetches the receiver; while there is
 * none, stages and hits are dropped, and the attack flag does not change either. The hit
 * subscription is made once, in the constructor.
 */
#include "units/weapons/modules/WeaponModuleSound.h"

#include "frame/sound/receivers/SoundEventReceiver.h"
#include "platform/core/SceneObject.h"
#include "units/health/IHealth.h"
#include "units/weapons/IDamageModule.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject::WeaponPart {

WeaponModuleSound::WeaponModuleSound(IWeaponController& owner, IWeapon& weapon, const Data& settings,
                                     IDamageModule* damageModule)
    : WeaponModuleBase(owner, weapon), data(settings), self(std::make_shared<WeaponModuleSound*>(this)) {
    if (damageModule == nullptr) {
        return;
    }
    // The handler keeps a weak pointer to the shared cell, not to this module, so the damage
    // module may outlive it: a hit after the destructor finds the cell empty or gone and does
    // nothing.
    std::weak_ptr<WeaponModuleSound*> module = self;
    damageModule->OnDoDamage().Subscribe(this, [module](Engine::SceneObject* target, Engine::Vector3 point) {
        if (const auto alive = module.lock(); alive && *alive != nullptr) {
            (*alive)->HandleDoDamage(target, point);
        }
    });
}

WeaponModuleSound::~WeaponModuleSound() {
    *self = nullptr;
}

void WeaponModuleSound::Activate() {
    receiver = WeaponController().SoundEventReceiver();
}

void WeaponModuleSound::DoAttackStage(WeaponEvent stage, const std::optional<WeaponTargetData>&) {
    SoundPart::SoundEventReceiver* sounds = receiver.Get();
    if (sounds == nullptr) {
        return;
    }
    switch (stage) {
        case WeaponEvent::StartAttack:
            onAttack = true;
            sounds->Play(data.attackSound);
            break;
        case WeaponEvent::StopAttack:
            onAttack = false;
            sounds->Stop(data.attackSound);
            break;
        case WeaponEvent::StartShot:
            sounds->Play(data.shotSound);
            break;
        case WeaponEvent::EndShot:
            sounds->Stop(data.shotSound);
            break;
        case WeaponEvent::Custom:
            // With CustomOnAttack set, a Custom stage before StartAttack or after StopAttack stays
            // silent; without it the flag is not consulted.
            if (!data.CustomOnAttack || onAttack) {
                sounds->Play(data.customSound);
            }
            break;
        default:
            break;
    }
}

void WeaponModuleSound::HandleDoDamage(Engine::SceneObject* target, Engine::Vector3) {
    SoundPart::SoundEventReceiver* sounds = receiver.Get();
    if (sounds == nullptr || target == nullptr) {
        return;
    }
    // A target without health, or whose health shows no hit effects, makes no sound.
    const UnitPart::IHealth* health = target->GetComponent<UnitPart::IHealth>();
    if (health != nullptr && health->ShowEffectsOnHit()) {
        sounds->Play(data.hitSound);
    }
}

}  // namespace MainProject::WeaponPart
