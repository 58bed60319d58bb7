/*
 * Keeps one pooled particle effect on the weapon's model and plays it according to the attack
 * stages. The visual module's event drives its lifetime: a newly placed model makes
 * HandleAddVisual return the old effect and take another. The stages use whatever effect is
 * current and do nothing until there is one.
 */
#include "units/weapons/modules/WeaponModuleMuzzleFlash.h"

#include "frame/context/InGameContext.h"
#include "frame/pools/ParticlesPool.h"
#include "frame/pools/PopWithComponent.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Quaternion.h"
#include "units/weapons/IVisualModule.h"

namespace MainProject::WeaponPart {

WeaponModuleMuzzleFlash::WeaponModuleMuzzleFlash(IWeaponController& owner, IWeapon& weapon,
                                                 const Data& settings, IVisualModule* visualModule)
    : WeaponModuleBase(owner, weapon),
      data(settings),
      visualModule(visualModule),
      self(std::make_shared<WeaponModuleMuzzleFlash*>(this)) {
    if (visualModule == nullptr) {
        return;
    }
    // The handler holds a weak pointer, so the subscription does not keep the shared cell alive
    // and a late event finds nothing to call.
    std::weak_ptr<WeaponModuleMuzzleFlash*> module = self;
    visualModule->OnAddVisual().Subscribe(this, [module](Engine::SceneObject* model) {
        if (const auto alive = module.lock(); alive && *alive != nullptr) {
            (*alive)->HandleAddVisual(model);
        }
    });
}

WeaponModuleMuzzleFlash::~WeaponModuleMuzzleFlash() {
    *self = nullptr;
}

// The old effect must go back first, because CreateFx overwrites the sole reference to it. With a
// null model the module ends up without an effect.
void WeaponModuleMuzzleFlash::HandleAddVisual(Engine::SceneObject* model) {
    DestroyFx();
    CreateFx(model);
}

void WeaponModuleMuzzleFlash::CreateFx(Engine::SceneObject* model) {
    if (!data.MuzzleFlashTemplate || model == nullptr) {
        return;
    }
    Engine::ParticleSystem* effect = Shared::PopWithComponent<Engine::ParticleSystem>(
        InGameContext::LevelParticlesPool(),
        [](const Engine::SceneObject&) {
            return "WeaponModuleMuzzleFlash: the muzzle flash template has no ParticleSystem on its root";
        },
        data.MuzzleFlashTemplate.asset, &model->GetTransform(), data.MuzzleFlashPOffset,
        Engine::Quaternion::Identity(), false);
    muzzleFlash = effect;
    if (effect == nullptr) {
        return;
    }
    // A zero offset keeps the identity rotation already given to the pool call.
    if (!(data.MuzzleFlashROffset == Engine::Vector3{})) {
        effect->GetTransform().SetLocalRotation(Engine::Quaternion::Euler(data.MuzzleFlashROffset));
    }
}

void WeaponModuleMuzzleFlash::DestroyFx() {
    Engine::ParticleSystem* effect = muzzleFlash.Get();
    // The reference is cleared before the push, so a second call finds null and does not return
    // the effect twice.
    muzzleFlash = nullptr;
    if (effect != nullptr) {
        InGameContext::LevelParticlesPool().Push(&effect->GetObject());
    }
}

void WeaponModuleMuzzleFlash::DoAttackStage(WeaponEvent stage, const std::optional<WeaponTargetData>&) {
    Engine::ParticleSystem* effect = muzzleFlash.Get();
    if (effect == nullptr) {
        return;
    }
    // WhenAttack reacts to TakeOn and TakeOff and ignores the blows; OnDamage does the reverse and
    // is never stopped from here.
    const bool whenAttack = data.PlayType == PlayType::WhenAttack;
    switch (stage) {
        case WeaponEvent::TakeOn:
            if (whenAttack) {
                effect->Play(true);
            }
            break;
        case WeaponEvent::TakeOff:
            if (whenAttack) {
                // Only emission ends; particles already in the air live out their time.
                effect->Stop(true, Engine::ParticleSystem::StopBehavior::StopEmitting);
            }
            break;
        case WeaponEvent::DoDamage:
            if (!whenAttack) {
                effect->Play(true);
            }
            break;
        default:
            break;
    }
}

}  // namespace MainProject::WeaponPart
