#pragma once

#include <optional>

#include "units/weapons/WeaponTargetData.h"

namespace MainProject::WeaponPart {

class WeaponConfig;

/// A weapon object built by a weapon asset for one owner. Its owner sets the take-on flag, the trigger
/// and the target, then calls `UpdateWeapon` once a frame; the weapon turns that into stages for its
/// modules. Destroying it disposes it.
class IWeapon {
public:
    virtual ~IWeapon() = default;

    virtual const WeaponPart::WeaponConfig* WeaponConfig() const = 0;
    virtual float TargetingRange() const = 0;  ///< units, copied from the asset at creation

    virtual bool IsActive() const = 0;
    /// A change to true activates the modules, a change to false deactivates; the same value does nothing.
    virtual void SetIsActive(bool value) = 0;
    virtual bool IsTakeOn() const = 0;
    /// A change sends `TakeOn` or `TakeOff` to the modules at once; the same value does nothing.
    virtual void SetIsTakeOn(bool value) = 0;
    virtual bool IsTriggered() const = 0;
    virtual void SetIsTriggered(bool value) = 0;
    virtual const std::optional<WeaponTargetData>& TargetData() const = 0;
    virtual void SetTargetData(const std::optional<WeaponTargetData>& value) = 0;
    virtual bool IsAttack() const = 0;
    virtual bool IsShot() const = 0;

    /// The attack cycle; the owner calls it once a frame after giving target, take-on flag and trigger.
    virtual void UpdateWeapon() = 0;
    /// Where this weapon would aim now, given the target it had.
    virtual std::optional<WeaponTargetData> FindTarget(const std::optional<WeaponTargetData>& previous) = 0;
    /// Ends attack and shot and switches the modules off; safe to call twice.
    virtual void Deactivate() = 0;
    /// Disposes every module; called once, when the owner lets go of the weapon.
    virtual void Dispose() = 0;
};

}  // namespace MainProject::WeaponPart
