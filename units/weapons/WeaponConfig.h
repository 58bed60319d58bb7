#pragma once

#include <memory>
#include <string>

#include "platform/data/Reflected.h"
#include "platform/ui/graphics/Sprite.h"
#include "units/weapons/WeaponMinedInfo.h"

namespace MainProject::WeaponPart {

class IWeapon;
class IWeaponController;

/// A weapon asset: builds, for one owner, the weapon object that fights with it. The owned weapons are
/// stored by the asset's name and found again among `GameConfig::AllUnitWeapons`; weapons compare by
/// identity.
class WeaponConfig : public Engine::Asset {
public:
    std::string LocalizationKey;                   ///< text key of the weapon's name on the upgrade cards
    const Engine::Sprite* VisualSprite = nullptr;  ///< the weapon's icon; may be null
    float TargetingRange = 2;    ///< units within which the weapon finds and keeps targets, >= 0
    float LooseTargetRange = 4;  ///< units beyond which the owner drops an unreturned target
    bool UseOnAttack = true;     ///< the weapon serves for fighting
    bool UseOnMining = false;    ///< the weapon is a mining tool
    WeaponMinedInfo MinedInfo;

    /// Builds this kind's weapon object and modules for `owner`; nothing is activated yet.
    virtual std::unique_ptr<IWeapon> CreateInstance(IWeaponController& owner) const = 0;

    template <class V>
    void VisitFields(V& visit) {
        visit("LocalizationKey", LocalizationKey);
        visit("VisualSprite", VisualSprite);
        visit("TargetingRange", TargetingRange);
        visit("LooseTargetRange", LooseTargetRange);
        visit("UseOnAttack", UseOnAttack);
        visit("UseOnMining", UseOnMining);
        visit("MinedInfo", MinedInfo);
    }
};

/// Base of the weapon assets built from modules: the timing of the attack cycle.
class ModularWeaponsConfig : public WeaponConfig {
public:
    float ShotDuration = 2;       ///< game seconds one shot lasts, > 0
    bool AllowBrakeShot = false;  ///< releasing the trigger ends a running shot at once
    float AfterShotDelay = 0;     ///< game seconds after a shot before the next may start, >= 0

    template <class V>
    void VisitFields(V& visit) {
        WeaponConfig::VisitFields(visit);
        visit("ShotDuration", ShotDuration);
        visit("AllowBrakeShot", AllowBrakeShot);
        visit("AfterShotDelay", AfterShotDelay);
    }
};

}  // namespace MainProject::WeaponPart
