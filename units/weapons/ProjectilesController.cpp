#include "units/weapons/ProjectilesController.h"

#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "units/weapons/projectiles/BaseProjectile.h"
#include "units/weapons/projectiles/BaseProjectileConfig.h"

namespace MainProject::WeaponPart {
namespace {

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
    Engine::SceneObject* instance = pool->Pop(config->Template(), position, rotation);
    BaseProjectile* projectile = instance != nullptr ? instance->GetComponent<BaseProjectile>() : nullptr;
    if (projectile != nullptr) {
        projectile->Initialize(owner, targetPosition, config);
    } else if (instance != nullptr) {
        Engine::Log::Error(NO_PROJECTILE_ERROR + instance->Name());
        // Nothing would ever fly it back.
        pool->Push(instance);
    }
}

void ProjectilesController::DestroyProjectile(BaseProjectile& projectile) {
    if (Shared::ObjectsPool* pool = LevelPool()) {
        pool->Push(&projectile.GetObject());
    }
}

}  // namespace MainProject::WeaponPart
