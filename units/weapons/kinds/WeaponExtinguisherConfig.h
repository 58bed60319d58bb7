#pragma once

#include <memory>

#include "units/weapons/WeaponConfig.h"
#include "units/weapons/modules/WeaponModuleAnimation.h"
#include "units/weapons/modules/WeaponModuleExtinguisherCone.h"
#include "units/weapons/modules/WeaponModuleMuzzleFlashWithPlaneCollision.h"
#include "units/weapons/modules/WeaponModuleSimpleVisual.h"
#include "units/weapons/modules/WeaponModuleSound.h"

namespace MainProject::WeaponPart {

/// An extinguisher: aims at the nearest hot or burning object and, at each spray, cools what lies in a
/// sector in front of it.
class WeaponExtinguisherConfig : public ModularWeaponsConfig {
public:
    WeaponModuleExtinguisherCone::Data DamageCone;
    WeaponModuleAnimation::Data Animation;
    WeaponModuleSimpleVisual::Data SimpleVisual;
    WeaponModuleMuzzleFlashWithPlaneCollision::DataWithPlaneCollision MuzzleFlashWithCollider;
    WeaponModuleSound::Data Sound;  ///< the spray; the cone deals damage the sound module cannot hear

    std::unique_ptr<IWeapon> CreateInstance(IWeaponController& owner) const override;

    template <class V>
    void VisitFields(V& visit) {
        ModularWeaponsConfig::VisitFields(visit);
        visit("DamageCone", DamageCone);
        visit("Animation", Animation);
        visit("SimpleVisual", SimpleVisual);
        visit("MuzzleFlashWithCollider", MuzzleFlashWithCollider);
        visit("Sound", Sound);
    }
};

}  // namespace MainProject::WeaponPart
