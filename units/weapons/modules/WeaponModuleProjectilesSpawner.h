#pragma once

#include <optional>

#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "units/weapons/WeaponModuleBase.h"

namespace Engine {
class SceneObject;
}

namespace MainProject::UnitPart {
class HierarchyTransformIdConfig;
}

namespace MainProject::WeaponPart {

class BaseProjectileConfig;

/// The projectile weapon's shot: at the moment of the blow a pooled projectile leaves the muzzle
/// toward the target, or toward the point 2 units ahead of the owner when there is none.
class WeaponModuleProjectilesSpawner : public WeaponModuleBase {
public:
    /// Units ahead of the owner that a shot without a target aims at.
    static constexpr float NO_TARGET_DISTANCE = 2.0f;

    /// Field `ProjectilesData` of a projectile weapon asset.
    struct Data {
        const BaseProjectileConfig* ProjectileConfig = nullptr;  ///< what is launched; null launches nothing
        const UnitPart::HierarchyTransformIdConfig* SpawnTransformId = nullptr;  ///< the muzzle anchor
        Engine::Vector3 ProjectileSpawnOffset;  ///< spawn point in the anchor's local space, anchor units

        template <class V>
        void VisitFields(V& visit) {
            visit("ProjectileConfig", ProjectileConfig);
            visit("SpawnTransformId", SpawnTransformId);
            visit("ProjectileSpawnOffset", ProjectileSpawnOffset);
        }
    };

    /// Finds the muzzle anchor; without one the owner's own transform serves.
    WeaponModuleProjectilesSpawner(IWeaponController& owner, IWeapon& weapon, const Data& settings);

    const BaseProjectileConfig* ProjectileConfig() const { return projectileConfig; }
    Engine::Vector3 ProjectileSpawnOffset() const { return projectileSpawnOffset; }
    /// World point the last launch aimed at, units.
    Engine::Vector3 DestinationPosition() const { return destinationPosition; }

    void DoAttackStage(WeaponEvent stage, const std::optional<WeaponTargetData>& target) override;

private:
    void Launch(const std::optional<WeaponTargetData>& target);

    const BaseProjectileConfig* projectileConfig = nullptr;
    Engine::Vector3 projectileSpawnOffset;
    Engine::Ref<Engine::SceneObject> spawnTransform;  // the anchor's object, or the owner's
    Engine::Vector3 destinationPosition;
};

}  // namespace MainProject::WeaponPart
