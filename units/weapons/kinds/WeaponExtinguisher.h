#pragma once

#include "units/weapons/ModularWeaponsBase.h"
#include "units/weapons/kinds/WeaponExtinguisherConfig.h"

namespace MainProject::WeaponPart {

/// An extinguisher's weapon object: animation, model, spray effect splashing on the unit's plane, and the
/// spray sound when the asset has any. It aims at the nearest hot or burning object instead of a unit.
class WeaponExtinguisher : public ModularWeaponsBase<WeaponExtinguisherConfig> {
public:
    WeaponExtinguisher(IWeaponController& owner, const WeaponExtinguisherConfig& config);
    std::optional<WeaponTargetData> FindTarget(const std::optional<WeaponTargetData>& previous) override;
};

}  // namespace MainProject::WeaponPart
