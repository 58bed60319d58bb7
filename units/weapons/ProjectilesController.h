#pragma once

#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"

namespace MainProject::WeaponPart {

class BaseProjectile;
class BaseProjectileConfig;
class IWeaponController;

/// The level's flying projectiles. One per level, made and owned by the level context; projectiles
/// come from and go back to the level's object pool.
class ProjectilesController {
public:
    static constexpr const char* NO_PROJECTILE_ERROR = "Projectile template has no projectile component = ";

    ProjectilesController();
    ProjectilesController(const ProjectilesController&) = delete;
    ProjectilesController& operator=(const ProjectilesController&) = delete;

    /// Takes the asset's template from the pool at a world pose (no parent) and starts its flight
    /// toward `targetPosition` for `owner`. Nothing without an asset or a level pool; an instance
    /// without a `BaseProjectile` is reported and given back at once.
    void SpawnProjectile(IWeaponController& owner, const BaseProjectileConfig* config,
                         Engine::Vector3 position, Engine::Quaternion rotation,
                         Engine::Vector3 targetPosition);
    /// Gives the projectile's object back to the level's pool.
    void DestroyProjectile(BaseProjectile& projectile);
};

}  // namespace MainProject::WeaponPart
