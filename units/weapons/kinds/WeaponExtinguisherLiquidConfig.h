#pragma once

#include <memory>

#include "units/weapons/WeaponConfig.h"
#include "units/weapons/modules/WeaponModuleAnimation.h"
#include "units/weapons/modules/WeaponModuleExtinguisherLiquid.h"
#include "units/weapons/modules/WeaponModuleMuzzleFlashWithPlaneCollision.h"
#include "units/weapons/modules/WeaponModuleSimpleVisual.h"
#include "units/weapons/modules/WeaponModuleSound.h"
#include "units/weapons/modules/WeaponModuleSpeedChange.h"

namespace MainProject::WeaponPart {

/// A liquid extinguisher: a stream arcs from the nozzle onto the burning object closest to half its
/// range and cools what lies around the stream's end.
class WeaponExtinguisherLiquidConfig : public ModularWeaponsConfig {
public:
    WeaponModuleExtinguisherLiquid::Data DamageLiquid;
    WeaponModuleAnimation::Data Animation;
    WeaponModuleSimpleVisual::Data SimpleVisual;
    WeaponModuleMuzzleFlashWithPlaneCollision::DataWithPlaneCollision MuzzleFlashWithCollider;
    WeaponModuleSpeedChange::Data SpeedChange;
    WeaponModuleSound::Data Sound;

    std::unique_ptr<IWeapon> CreateInstance(IWeaponController& owner) const override;

    template <class V>
    void VisitFields(V& visit) {
        ModularWeaponsConfig::VisitFields(visit);
        visit("DamageLiquid", DamageLiquid);
        visit("Animation", Animation);
        visit("SimpleVisual", SimpleVisual);
        visit("MuzzleFlashWithCollider", MuzzleFlashWithCollider);
        visit("SpeedChange", SpeedChange);
        visit("Sound", Sound);
    }
};

}  // namespace MainProject::WeaponPart
