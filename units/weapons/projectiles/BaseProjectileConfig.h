#pragma once

#include "platform/data/Reflected.h"
#include "platform/data/Template.h"

namespace MainProject::WeaponPart {

/// The settings of one projectile kind, handed by a projectile weapon to `ProjectilesController`.
class BaseProjectileConfig : public Engine::Asset {
public:
    ~BaseProjectileConfig() override = 0;

    /// The pooled template that a shot takes; null when the asset names none.
    virtual const Engine::Template* Template() const = 0;

    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject::WeaponPart
