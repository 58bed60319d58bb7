/*
 * Turns a DoDamage stage into one projectile request: it works out the destination, takes the
 * spawn pose from the muzzle anchor and hands both to the level's projectiles controller.
 */
#include "units/weapons/modules/WeaponModuleProjectilesSpawner.h"

#include "frame/context/InGameContext.h"
#include "frame/ids/IInGameObject.h"
#include "platform/core/SceneObject.h"
#include "units/weapons/IWeapon.h"
#include "units/weapons/ProjectilesController.h"
#include "units/weapons/modules/WeaponSpawnAnchor.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject::WeaponPart {

WeaponModuleProjectilesSpawner::WeaponModuleProjectilesSpawner(IWeaponController& owner, IWeapon& weapon,
                                                               const Data& settings)
    : WeaponModuleBase(owner, weapon),
      projectileConfig(settings.ProjectileConfig),
      projectileSpawnOffset(settings.ProjectileSpawnOffset) {
    // The anchor is looked up once, here. The reference can become empty later if that object is
    // destroyed, which Launch checks.
    spawnTransform = &FindSpawnAnchor(owner, weapon, settings.SpawnTransformId);
}

void WeaponModuleProjectilesSpawner::DoAttackStage(WeaponEvent stage,
                                                   const std::optional<WeaponTargetData>& target) {
    if (stage == WeaponEvent::DoDamage) {
        Launch(target);
    }
}

void WeaponModuleProjectilesSpawner::Launch(const std::optional<WeaponTargetData>& target) {
    const IWeaponController& owner = WeaponController();
    const IInGameObject* aimed = target.has_value() ? target->Target.Value() : nullptr;
    // Without a live target, an owner at (5, 0, 0) whose forward is (0, 0, 1) aims at (5, 0, 2).
    // The field is set before the checks below, so it changes even when nothing is launched.
    destinationPosition =
        aimed != nullptr ? aimed->transform().Position()
                         : owner.transform().Position() + owner.transform().Forward() * NO_TARGET_DISTANCE;
    const Engine::SceneObject* anchor = spawnTransform.Get();
    InGameContext* context = InGameContext::Current.get();
    if (projectileConfig == nullptr || anchor == nullptr || context == nullptr ||
        context->ProjectilesController == nullptr) {
        return;
    }
    const Engine::Transform& muzzle = anchor->GetTransform();
    // TransformPoint carries the local offset through the anchor's pose, so the spawn point turns
    // with the muzzle.
    context->ProjectilesController->SpawnProjectile(WeaponController(), projectileConfig,
                                                    muzzle.TransformPoint(projectileSpawnOffset),
                                                    muzzle.Rotation(), destinationPosition);
}

}  // namespace MainProject::WeaponPart
