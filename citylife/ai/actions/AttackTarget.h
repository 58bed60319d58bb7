#pragma once

#include "frame/ids/InGameObjectIdProxy.h"
#include "platform/core/math/Vector3.h"

namespace MainProject::WeaponPart {
class IWeaponController;
class WeaponConfig;
}  // namespace MainProject::WeaponPart

namespace MainProject {

/// Handing a victim to a unit's weapon owner, which attacks with its own weapon cycle.
struct AttackTarget {
    /// Aims at `victim` along `offset` (unit to victim); nothing without a weapon owner.
    static void Set(WeaponPart::IWeaponController* weapons, Engine::Vector3 offset,
                    const InGameObjectIdProxy& victim);
    /// Strictly within `sqrReach` of `offset`: draws `weapon` when one is given, then `Set`; farther,
    /// `Clear`.
    static void SetWithinReach(WeaponPart::IWeaponController* weapons, Engine::Vector3 offset, float sqrReach,
                               const WeaponPart::WeaponConfig* weapon, const InGameObjectIdProxy& victim);
    /// No target any more; nothing without a weapon owner.
    static void Clear(WeaponPart::IWeaponController* weapons);
};

}  // namespace MainProject
