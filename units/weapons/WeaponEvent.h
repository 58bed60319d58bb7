#pragma once

namespace MainProject::WeaponPart {

/// The stages of a weapon's attack cycle. Assets store them by number, so the numbers never change.
enum class WeaponEvent {
    NoN = 0,  ///< an animation event left without a stage
    TakeOn = 200,
    TakeOff = 201,
    StartAttack = 300,
    StopAttack = 301,
    StartShot = 401,
    EndShot = 402,
    StartDamage = 1000,  ///< animation event: the damage window opens
    StopDamage = 1001,   ///< animation event: the damage window closes
    DoDamage = 1002,     ///< animation event: the moment of the blow, shot or spray
    Custom = 2000,       ///< animation event: a custom moment (a sound)
};

/// "StartShot" and the like, for logs and test messages; "Unknown" outside the enumeration.
const char* WeaponEventName(WeaponEvent stage);

}  // namespace MainProject::WeaponPart
