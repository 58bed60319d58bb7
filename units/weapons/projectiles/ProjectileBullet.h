#pragma once

#include "units/weapons/projectiles/BaseProjectile.h"

namespace MainProject::WeaponPart {

class ProjectileBulletConfig;

/// A straight bullet: flies level along the horizontal part of its aim, never turns, and goes back
/// to the pool at its first hit on a health other than its shooter's, or when its life runs out.
/// Its template needs a trigger shape and a kinematic body, so that static shapes are touched too.
class ProjectileBullet : public BaseProjectile {
public:
    static constexpr const char* CONFIG_ERROR = "Error when setting config on bullet = ";

    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    template <class V>
    void VisitFields(V& visit) {
        BaseProjectile::VisitFields(visit);
    }

protected:
    void InitializeImplementation(const BaseProjectileConfig* config) override;

private:
    void GiveBack();

    const ProjectileBulletConfig* bulletConfig = nullptr;
    Engine::Vector3 forwardDirection;  // units per unit of speed, set once per flight
    float lifeTime = 0;                // game seconds left
};

}  // namespace MainProject::WeaponPart
