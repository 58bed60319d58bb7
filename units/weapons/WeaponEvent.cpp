/*
 * Turns a weapon stage into its enumerator's spelling, as a string literal that the caller need
 * not free.
 */
#include "units/weapons/WeaponEvent.h"

namespace MainProject::WeaponPart {

const char* WeaponEventName(WeaponEvent stage) {
    switch (stage) {
        case WeaponEvent::NoN:
            return "NoN";
        case WeaponEvent::TakeOn:
            return "TakeOn";
        case WeaponEvent::TakeOff:
            return "TakeOff";
        case WeaponEvent::StartAttack:
            return "StartAttack";
        case WeaponEvent::StopAttack:
            return "StopAttack";
        case WeaponEvent::StartShot:
            return "StartShot";
        case WeaponEvent::EndShot:
            return "EndShot";
        case WeaponEvent::StartDamage:
            return "StartDamage";
        case WeaponEvent::StopDamage:
            return "StopDamage";
        case WeaponEvent::DoDamage:
            return "DoDamage";
        case WeaponEvent::Custom:
            return "Custom";
    }
    // Reached by a number that matches no enumerator, such as 5 cast to the type. The switch has
    // no default label, so a compiler can still warn when a new stage lacks its case.
    return "Unknown";
}

}  // namespace MainProject::WeaponPart
