/*
 * Sets speed factors on the unit's movement and facing when an attack or a shot starts, and
 * withdraws them when it ends. Attack and shot vote under separate tokens, so a shot that ends
 * inside an attack leaves the attack's vote standing. A unit that lacks one of the controllers is
 * still affected through the other.
 */
#include "units/weapons/modules/WeaponModuleSpeedChange.h"

#include "frame/ids/ISceneObjectExtensions.h"
#include "units/movement/IUnitMoveController.h"
#include "units/movement/UnitFaceController.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject::WeaponPart {
namespace {

// Only a factor that changes something votes; exactly 1 is the authored "leave it alone".
bool Acts(float factor) {
    // The comparison is exact: 0.999 still votes, and so does 0.
    return factor != 1.0f;
}

}  // namespace

WeaponModuleSpeedChange::WeaponModuleSpeedChange(IWeaponController& owner, IWeapon& weapon,
                                                 const Data& settings)
    : WeaponModuleBase(owner, weapon),
      moveController(ISceneObjectExtensions::GetComponent<UnitPart::IUnitMoveController>(&owner)),
      faceController(ISceneObjectExtensions::GetComponent<UnitPart::UnitFaceController>(&owner)),
      data(settings) {}

void WeaponModuleSpeedChange::DoAttackStage(WeaponEvent stage, const std::optional<WeaponTargetData>&) {
    UnitPart::IUnitMoveController* move = moveController.Get();
    UnitPart::UnitFaceController* face = faceController.Get();
    switch (stage) {
        case WeaponEvent::StartAttack:
            if (move != nullptr && Acts(data.SpeedFactorWhenAttack)) {
                // The token is what RemoveValue later finds this vote by. With an attack factor of
                // 0.5 and a shot factor of 0.8, a shot during the attack walks at 0.5 * 0.8 = 0.4,
                // and EndShot brings it back to 0.5.
                move->SpeedModifiers().SetValue(data.SpeedFactorWhenAttack, attackToken);
            }
            if (face != nullptr && Acts(data.RotationSpeedFactorWhenAttack)) {
                face->RotationSpeedModifiers.SetValue(data.RotationSpeedFactorWhenAttack, attackToken);
            }
            break;
        case WeaponEvent::StopAttack:
            // The same test as in StartAttack, so a vote is withdrawn only where one could have
            // been made.
            if (move != nullptr && Acts(data.SpeedFactorWhenAttack)) {
                move->SpeedModifiers().RemoveValue(attackToken);
            }
            if (face != nullptr && Acts(data.RotationSpeedFactorWhenAttack)) {
                face->RotationSpeedModifiers.RemoveValue(attackToken);
            }
            break;
        case WeaponEvent::StartShot:
            if (move != nullptr && Acts(data.SpeedFactorWhenShot)) {
                move->SpeedModifiers().SetValue(data.SpeedFactorWhenShot, shotToken);
            }
            break;
        case WeaponEvent::EndShot:
            if (move != nullptr && Acts(data.SpeedFactorWhenShot)) {
                move->SpeedModifiers().RemoveValue(shotToken);
            }
            break;
        default:
            break;
    }
}

}  // namespace MainProject::WeaponPart
