#pragma once

#include <optional>

#include "units/weapons/WeaponModuleBase.h"

namespace MainProject::WeaponPart {

/// The spray of the cone extinguisher: at each `DoDamage` it cools every hot or burning object in a
/// sector in front of its owner.
class WeaponModuleExtinguisherCone : public WeaponModuleBase {
public:
    struct Data {
        float Angle = 60;           ///< full opening of the sector, degrees; 360 or more sprays all round
        int BaseAttackDamage = 10;  ///< heat taken from each object per spray, >= 0
        float BaseRange = 2;        ///< radius of the sector, units (the height counts), >= 0

        template <class V>
        void VisitFields(V& visit) {
            visit("Angle", Angle);
            visit("BaseAttackDamage", BaseAttackDamage);
            visit("BaseRange", BaseRange);
        }
    };

    WeaponModuleExtinguisherCone(IWeaponController& owner, IWeapon& weapon, const Data& settings);

    void DoAttackStage(WeaponEvent stage, const std::optional<WeaponTargetData>& target) override;

private:
    void Spray();

    Data data;
    int attackDamage;   // heat per spray
    float attackRange;  // units
    float angle;        // degrees, full opening
};

}  // namespace MainProject::WeaponPart
