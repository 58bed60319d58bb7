#pragma once

#include "units/weapons/IWeaponModule.h"

namespace MainProject::WeaponPart {

class IWeapon;
class IWeaponController;

/// Base of every weapon module: knows its owner and the weapon that holds it. Modules are made by the
/// weapon kind's constructor as `Module(owner, weapon, settings)` and live as long as the weapon.
class WeaponModuleBase : public virtual IWeaponModule {
public:
    WeaponModuleBase(IWeaponController& weaponController, IWeapon& weapon)
        : weaponController(weaponController), weapon(weapon) {}

    IWeaponController& WeaponController() const { return weaponController; }
    IWeapon& Weapon() const { return weapon; }

    void Activate() override {}
    void Deactivate() override {}
    void Dispose() override {}

private:
    IWeaponController& weaponController;
    IWeapon& weapon;
};

}  // namespace MainProject::WeaponPart
