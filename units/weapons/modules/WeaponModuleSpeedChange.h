#pragma once

#include <optional>

#include "frame/values/TokenOwner.h"
#include "platform/core/Ref.h"
#include "units/weapons/WeaponModuleBase.h"

namespace MainProject::UnitPart {
class IUnitMoveController;
class UnitFaceController;
}  // namespace MainProject::UnitPart

namespace MainProject::WeaponPart {

/// Slows the unit's walk and turn while the weapon attacks, and its walk while it shoots. A factor of
/// exactly 1 votes nothing; attack and shot factors multiply while both hold.
class WeaponModuleSpeedChange : public WeaponModuleBase {
public:
    struct Data {
        float SpeedFactorWhenAttack = 1;          ///< walk speed factor from StartAttack to StopAttack, >= 0
        float RotationSpeedFactorWhenAttack = 1;  ///< turn speed factor from StartAttack to StopAttack, >= 0
        float SpeedFactorWhenShot = 1;            ///< walk speed factor from StartShot to EndShot, >= 0

        template <class V>
        void VisitFields(V& visit) {
            visit("SpeedFactorWhenAttack", SpeedFactorWhenAttack);
            visit("RotationSpeedFactorWhenAttack", RotationSpeedFactorWhenAttack);
            visit("SpeedFactorWhenShot", SpeedFactorWhenShot);
        }
    };

    WeaponModuleSpeedChange(IWeaponController& owner, IWeapon& weapon, const Data& settings);

    void DoAttackStage(WeaponEvent stage, const std::optional<WeaponTargetData>& target) override;

private:
    Engine::Ref<UnitPart::IUnitMoveController> moveController;  // may be missing
    Engine::Ref<UnitPart::UnitFaceController> faceController;   // may be missing
    Data data;
    Shared::VoteToken attackToken;
    Shared::VoteToken shotToken;
};

}  // namespace MainProject::WeaponPart
