#include "units/weapons/modules/WeaponModuleProjectilesSpawner.h"

#include <string>

#include "frame/context/InGameContext.h"
#include "frame/ids/IInGameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "units/IHierarchyTransformOwner.h"
#include "units/weapons/IWeapon.h"
#include "units/weapons/IWeaponController.h"
#include "units/weapons/ProjectilesController.h"
#include "units/weapons/WeaponConfig.h"

namespace MainProject::WeaponPart {

WeaponModuleProjectilesSpawner::WeaponModuleProjectilesSpawner(IWeaponController& owner, IWeapon& weapon,
                                                               const Data& settings)
    : WeaponModuleBase(owner, weapon),
      projectileConfig(settings.ProjectileConfig),
      projectileSpawnOffset(settings.ProjectileSpawnOffset) {
    const auto* anchors =
        owner.sceneObject().GetComponentInChildren<UnitPart::IHierarchyTransformOwner>(true);
    Engine::Transform* anchor = anchors != nullptr && settings.SpawnTransformId != nullptr
                                    ? anchors->GetHierarchyTransform(settings.SpawnTransformId)
                                    : nullptr;
    if (anchor == nullptr) {
        const WeaponConfig* config = weapon.WeaponConfig();
        Engine::Log::Error(NO_ANCHOR_ERROR + (config != nullptr ? config->Name() : std::string()));
        anchor = &owner.transform();
    }
    spawnTransform = &anchor->GetObject();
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
    context->ProjectilesController->SpawnProjectile(WeaponController(), projectileConfig,
                                                    muzzle.TransformPoint(projectileSpawnOffset),
                                                    muzzle.Rotation(), destinationPosition);
}

}  // namespace MainProject::WeaponPart
