#pragma once

#include "units/weapons/ModularWeaponsBase.h"
#include "units/weapons/kinds/WeaponExtinguisherLiquidConfig.h"

namespace MainProject::WeaponPart {

/// A liquid extinguisher's weapon object: stream, animation, model, spray effect splashing on the
/// unit's plane, slowed walk, sounds. It aims at the hot or burning object closest to half its range.
class WeaponExtinguisherLiquid : public ModularWeaponsBase<WeaponExtinguisherLiquidConfig> {
public:
    WeaponExtinguisherLiquid(IWeaponController& owner, const WeaponExtinguisherLiquidConfig& config);
    std::optional<WeaponTargetData> FindTarget(const std::optional<WeaponTargetData>& previous) override;
};

}  // namespace MainProject::WeaponPart
