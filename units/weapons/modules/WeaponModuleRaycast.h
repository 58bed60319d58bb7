#pragma once

#include <optional>

#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "platform/physics/ForceMode.h"
#include "units/weapons/WeaponModuleBase.h"

namespace Engine {
class SceneObject;
class Template;
class Transform;
}  // namespace Engine

namespace MainProject {
class OffsetShakeConfig;
}

namespace MainProject::UnitPart {
class HierarchyTransformIdConfig;
}

namespace MainProject::WeaponPart {

/// The gun shot: a visible bullet leaves the muzzle, and after the bullet's flight time a ray from
/// the muzzle to where the target is then strikes every unit on the way but the shooter. The pending
/// ray belongs to the shooter's object: a shooter switched off before it lands never fires it.
class WeaponModuleRaycast : public WeaponModuleBase {
public:
    /// The ray reaches this far past the target, units.
    static constexpr float RAY_EXTRA_LENGTH = 0.2f;
    /// Most units one ray can strike.
    static constexpr int RAY_HIT_CAPACITY = 32;

    /// Field `WeaponModuleRaycast` of a gun asset.
    struct Data {
        int Damage = 0;   ///< health points per collider struck, >= 0
        float Speed = 0;  ///< bullet speed, units per second; the ray fires only when > 0
        const UnitPart::HierarchyTransformIdConfig* TriggerParentConfig = nullptr;  ///< the muzzle anchor
        const OffsetShakeConfig* ShakeConfig =
            nullptr;      ///< camera shake at the target on every shot; may be null
        float Force = 0;  ///< push per unit of muzzle-to-target distance, in the force mode's unit
        Engine::ForceMode ForceMode = Engine::ForceMode::Force;  ///< by number: 0, 1, 2, 5
        const Engine::Template* BulletParticle =
            nullptr;                         ///< the visible bullet, from the object pool; may be null
        Engine::Vector3 MuzzleFlashPOffset;  ///< local position of the bullet under the anchor, anchor units

        template <class V>
        void VisitFields(V& visit) {
            visit("Damage", Damage);
            visit("Speed", Speed);
            visit("TriggerParentConfig", TriggerParentConfig);
            visit("ShakeConfig", ShakeConfig);
            visit("Force", Force);
            visit("ForceMode", ForceMode);
            visit("BulletParticle", BulletParticle);
            visit("MuzzleFlashPOffset", MuzzleFlashPOffset);
        }
    };

    /// Finds the muzzle anchor; without one the owner's own transform serves.
    WeaponModuleRaycast(IWeaponController& owner, IWeapon& weapon, const Data& settings);

    void DoAttackStage(WeaponEvent stage, const std::optional<WeaponTargetData>& target) override;

private:
    void Shoot(const std::optional<WeaponTargetData>& target);
    /// The bullet effect under the anchor, facing the owner's forward; null without one.
    Engine::SceneObject* SpawnBullet();

    Data activeData;
    Engine::Ref<Engine::SceneObject> spawnTransform;  // the anchor's object, or the owner's
};

}  // namespace MainProject::WeaponPart
