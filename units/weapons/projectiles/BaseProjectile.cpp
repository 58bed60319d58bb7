/*
 * Stores a shot's aim, start and shooter, then runs the setup of the projectile kind.
 */
#include "units/weapons/projectiles/BaseProjectile.h"

#include "frame/ids/IInGameObject.h"
#include "frame/ids/ITeam.h"
#include "platform/core/SceneObject.h"
#include "units/health/IHealth.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject::WeaponPart {

void BaseProjectile::Initialize(IWeaponController& shooter, Engine::Vector3 targetPosition,
                                const BaseProjectileConfig* config) {
    TargetPosition = targetPosition;
    // Read from the transform, so the projectile must already be placed.
    SpawnPosition = GetTransform().Position();
    owner = shooter.InGameObject();
    const Engine::SceneObject& shooterObject = shooter.sceneObject();
    selfHealth = shooterObject.GetComponent<UnitPart::IHealth>();
    selfTeam = shooterObject.GetComponent<ITeam>();
    // Comes last: the bullet's setup reads the aim and may give the bullet back at once.
    InitializeImplementation(config);
}

}  // namespace MainProject::WeaponPart
