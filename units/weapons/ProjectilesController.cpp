/*
 * Launches projectiles out of the current level's object pool and hands them back to it. The
 * controller keeps no list of what is in flight: both calls look the pool up afresh through the
 * level context, and without one they do nothing.
 */
#include "units/weapons/ProjectilesController.h"

#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/pools/PopWithComponent.h"
#include "platform/core/SceneObject.h"
#include "units/weapons/projectiles/BaseProjectile.h"
#include "units/weapons/projectiles/BaseProjectileConfig.h"

namespace MainProject::WeaponPart {
namespace {

// Looked up at each call rather than stored, so no pool pointer is carried over from one level to
// the next.
Shared::ObjectsPool* LevelPool() {
    return InGameContext::Current != nullptr ? InGameContext::Current->ObjectsPool : nullptr;
}

}  // namespace

ProjectilesController::ProjectilesController() = default;

void ProjectilesController::SpawnProjectile(IWeaponController& owner, const BaseProjectileConfig* config,
                                            Engine::Vector3 position, Engine::Quaternion rotation,
                                            Engine::Vector3 targetPosition) {
    Shared::ObjectsPool* pool = LevelPool();
    if (config == nullptr || pool == nullptr) {
        return;
    }
    // One without a projectile goes straight back: nothing would ever fly it back.
    BaseProjectile* projectile = Shared::PopWithComponent<BaseProjectile>(
        *pool, [](const Engine::SceneObject& instance) { return NO_PROJECTILE_ERROR + instance.Name(); },
        config->Template(), position, rotation);
    // Flight starts only on an instance known to carry the component; on null the call ends
    // without a projectile.
    if (projectile != nullptr) {
        projectile->Initialize(owner, targetPosition, config);
    }
}

void ProjectilesController::DestroyProjectile(BaseProjectile& projectile) {
    if (Shared::ObjectsPool* pool = LevelPool()) {
        pool->Push(&projectile.GetObject());
    }
}

}  // namespace MainProject::WeaponPart
