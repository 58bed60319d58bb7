#pragma once

#include <memory>

#include "units/weapons/WeaponConfig.h"
#include "units/weapons/modules/WeaponModuleAnimation.h"
#include "units/weapons/modules/WeaponModuleMuzzleFlash.h"
#include "units/weapons/modules/WeaponModuleProjectilesSpawner.h"
#include "units/weapons/modules/WeaponModuleSimpleVisual.h"
#include "units/weapons/modules/WeaponModuleSound.h"

namespace MainProject::WeaponPart {

/// A launcher: a pooled projectile flies toward the target at the moment of each shot.
class WeaponProjectilesConfig : public ModularWeaponsConfig {
public:
    WeaponModuleAnimation::Data Animation;
    WeaponModuleSimpleVisual::Data SimpleVisual;
    WeaponModuleProjectilesSpawner::Data ProjectilesData;
    WeaponModuleMuzzleFlash::Data MuzzleFlash;
    WeaponModuleSound::Data Sound;  ///< the launch; projectiles make their own hit sounds

    std::unique_ptr<IWeapon> CreateInstance(IWeaponController& owner) const override;

    template <class V>
    void VisitFields(V& visit) {
        ModularWeaponsConfig::VisitFields(visit);
        visit("Animation", Animation);
        visit("SimpleVisual", SimpleVisual);
        visit("ProjectilesData", ProjectilesData);
        visit("MuzzleFlash", MuzzleFlash);
        visit("Sound", Sound);
    }
};

}  // namespace MainProject::WeaponPart
