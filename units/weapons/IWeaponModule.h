#pragma once

#include <optional>

#include "units/weapons/WeaponEvent.h"
#include "units/weapons/WeaponTargetData.h"

namespace MainProject::WeaponPart {

/// One part of a weapon (animation, model, sound, hit detection...) reacting to the weapon's stages.
class IWeaponModule {
public:
    virtual ~IWeaponModule() = default;
    /// `target` is the weapon's target at that moment, possibly empty.
    virtual void DoAttackStage(WeaponEvent stage, const std::optional<WeaponTargetData>& target) = 0;
    virtual void Activate() = 0;
    /// Must be safe to run twice in a row.
    virtual void Deactivate() = 0;
    virtual void Dispose() = 0;
};

/// A module that works every frame while its weapon attacks.
class IUpdatableWeaponModule : public virtual IWeaponModule {
public:
    virtual void UpdateAttack() = 0;
};

}  // namespace MainProject::WeaponPart
