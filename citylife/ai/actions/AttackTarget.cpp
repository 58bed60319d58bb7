/*
 * Passes a target to a weapon controller or takes it away. SetWithinReach builds on the other two,
 * so a caller can repeat it as the distance changes.
 */
#include "citylife/ai/actions/AttackTarget.h"

#include "units/weapons/WeaponTargetData.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject {

void AttackTarget::Set(WeaponPart::IWeaponController* weapons, Engine::Vector3 offset,
                       const InGameObjectIdProxy& victim) {
    if (weapons == nullptr) {
        return;
    }
    const float length = offset.Magnitude();
    // An offset of (3, 0, 4) has length 5 and gives (0.6, 0, 0.8); a length near zero gives a zero
    // direction and avoids the division.
    const Engine::Vector3 direction = length > 0.00001f ? offset / length : Engine::Vector3{};
    weapons->SetCurrentTarget(WeaponPart::WeaponTargetData{direction, victim});
}

void AttackTarget::SetWithinReach(WeaponPart::IWeaponController* weapons, Engine::Vector3 offset,
                                  float sqrReach, const WeaponPart::WeaponConfig* weapon,
                                  const InGameObjectIdProxy& victim) {
    // Both sides are squared: for a reach of 2 pass 4, and a victim exactly 2 away is out of
    // reach.
    if (!(offset.SqrMagnitude() < sqrReach)) {
        Clear(weapons);
        return;
    }
    if (weapons != nullptr && weapon != nullptr) {
        weapons->ActivateWeapon(weapon);
    }
    Set(weapons, offset, victim);
}

void AttackTarget::Clear(WeaponPart::IWeaponController* weapons) {
    // The controller is called only when there is a target to remove.
    if (weapons != nullptr && weapons->CurrentTarget().has_value()) {
        weapons->SetCurrentTarget(std::nullopt);
    }
}

}  // namespace MainProject
