#pragma once

#include "platform/data/Template.h"
#include "platform/physics/ForceMode.h"
#include "units/weapons/projectiles/BaseProjectileConfig.h"

namespace MainProject::WeaponPart {

class ProjectileBullet;

/// A straight bullet: flies level toward where it was aimed and hurts the first thing with health.
///
///     {"type": "ProjectileBulletConfig", "BulletTemplate": "weapons/projectiles/BulletProjectile",
///      "LifeTime": 5, "Speed": 5, "Damage": 100, "Force": 0, "ForceMode": 0, "ForceY": 0.2}
class ProjectileBulletConfig : public BaseProjectileConfig {
public:
    Engine::TemplateRef<ProjectileBullet>
        BulletTemplate;  ///< the pooled bullet; its root carries a `ProjectileBullet`
    float LifeTime = 5;  ///< game seconds after which an unspent bullet goes back to the pool, > 0
    float Speed = 5;     ///< units per second along the flight direction, >= 0
    float Damage = 100;  ///< health points per hit, >= 0
    float Force = 0;     ///< push strength, in the force mode's unit; 0 = no push
    Engine::ForceMode ForceMode = Engine::ForceMode::Force;  ///< how the push is applied
    float ForceY = 0.2f;  ///< upward part added to the push direction, any value

    const Engine::Template* Template() const override { return BulletTemplate.asset; }

    template <class V>
    void VisitFields(V& visit) {
        BaseProjectileConfig::VisitFields(visit);
        visit("BulletTemplate", BulletTemplate);
        visit("LifeTime", LifeTime);
        visit("Speed", Speed);
        visit("Damage", Damage);
        visit("Force", Force);
        visit("ForceMode", ForceMode);
        visit("ForceY", ForceY);
    }
};

}  // namespace MainProject::WeaponPart
