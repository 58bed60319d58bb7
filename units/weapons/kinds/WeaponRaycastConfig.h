#pragma once

#include <memory>

#include "units/weapons/WeaponConfig.h"
#include "units/weapons/modules/WeaponModuleAnimation.h"
#include "units/weapons/modules/WeaponModuleMuzzleFlash.h"
#include "units/weapons/modules/WeaponModuleRaycast.h"
#include "units/weapons/modules/WeaponModuleSimpleVisual.h"
#include "units/weapons/modules/WeaponModuleSound.h"

namespace MainProject::WeaponPart {

/// A gun: a ray strikes everything on its way to the target after the bullet's flight time.
class WeaponRaycastConfig : public ModularWeaponsConfig {
public:
    WeaponModuleAnimation::Data Animation;
    WeaponModuleSimpleVisual::Data SimpleVisual;
    WeaponPart::WeaponModuleRaycast::Data WeaponModuleRaycast;
    WeaponModuleMuzzleFlash::Data MuzzleFlash;
    WeaponModuleSound::Data Sound;  ///< the shot; the ray hits nothing the sound module can hear

    std::unique_ptr<IWeapon> CreateInstance(IWeaponController& owner) const override;

    template <class V>
    void VisitFields(V& visit) {
        ModularWeaponsConfig::VisitFields(visit);
        visit("Animation", Animation);
        visit("SimpleVisual", SimpleVisual);
        visit("WeaponModuleRaycast", WeaponModuleRaycast);
        visit("MuzzleFlash", MuzzleFlash);
        visit("Sound", Sound);
    }
};

}  // namespace MainProject::WeaponPart
