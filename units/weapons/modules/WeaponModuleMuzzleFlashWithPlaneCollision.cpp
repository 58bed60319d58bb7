/*
 * Extends the plain muzzle flash at both ends of the effect's life, attaching a collision plane
 * after the base has created the effect and detaching it before the base gives it back.
 */
#include "units/weapons/modules/WeaponModuleMuzzleFlashWithPlaneCollision.h"

#include "units/weapons/owner/IWeaponController.h"

namespace MainProject::WeaponPart {

WeaponModuleMuzzleFlashWithPlaneCollision::WeaponModuleMuzzleFlashWithPlaneCollision(
    IWeaponController& owner, IWeapon& weapon, const DataWithPlaneCollision& settings,
    IVisualModule* visualModule)
    : WeaponModuleMuzzleFlash(owner, weapon, settings, visualModule) {}

void WeaponModuleMuzzleFlashWithPlaneCollision::CreateFx(Engine::SceneObject* model) {
    WeaponModuleMuzzleFlash::CreateFx(model);
    // The base may have created nothing, for instance without a template, so its result is read
    // back from the shared field.
    Engine::ParticleSystem* effect = muzzleFlash.Get();
    if (effect == nullptr) {
        return;
    }
    // An effect authored with collisions of its own keeps them; only the plane is ours.
    if (!effect->Collision.Enabled) {
        effect->Collision.Enabled = true;
        effect->Collision.Mode = Engine::ParticleSystem::CollisionMode::Collision3D;
        effect->Collision.Type = Engine::ParticleSystem::CollisionType::Planes;
    }
    // The plane through the unit's feet.
    effect->SetCollisionPlane(0, &WeaponController().transform());
}

// The plane is cleared first, since the base call forgets the effect. Otherwise the pooled effect
// would still refer to this unit's transform.
void WeaponModuleMuzzleFlashWithPlaneCollision::DestroyFx() {
    if (Engine::ParticleSystem* effect = muzzleFlash.Get()) {
        effect->SetCollisionPlane(0, nullptr);
    }
    WeaponModuleMuzzleFlash::DestroyFx();
}

}  // namespace MainProject::WeaponPart
