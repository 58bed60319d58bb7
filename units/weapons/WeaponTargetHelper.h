#pragma once

#include <optional>

#include "platform/core/math/Vector3.h"
#include "units/weapons/WeaponTargetData.h"

namespace MainProject::UnitPart {
class IUnit;
}

namespace MainProject::WeaponPart {

class IWeapon;
class IWeaponController;

/// The weapons' target searches over the level's active units and flammables. Distances are 3D
/// between the transforms' positions, compared squared.
class WeaponTargetHelper {
public:
    /// Offsets shorter than this give a zero direction.
    static constexpr float MIN_DIRECTION_LENGTH = 0.00001f;

    /// The previous target while it still lives, is active and lies strictly within the weapon's
    /// range (teams are not asked again); else the nearest attackable unit at most that far.
    static std::optional<WeaponTargetData> FindAmongUnits(IWeaponController* owner, IWeapon* weapon,
                                                          const std::optional<WeaponTargetData>& previous);
    /// The hot or burning flammable within the weapon's range whose distance is closest to
    /// `preferredDistance` (units); never the owner's own object. `previous` is not used.
    static std::optional<WeaponTargetData> FindFlammable(IWeaponController* owner, IWeapon* weapon,
                                                         const std::optional<WeaponTargetData>& previous,
                                                         float preferredDistance);
    /// Some attackable unit lies at most `range` units away.
    static bool FindAnyTargetAtRange(IWeaponController* owner, float range);

    /// An active unit other than the owner that is among its revenge targets or not allied with it.
    static bool IsAttackable(const IWeaponController& owner, const UnitPart::IUnit& unit);
    /// Unit vector from one point to the other; zero when they are closer than `MIN_DIRECTION_LENGTH`.
    static Engine::Vector3 DirectionTo(Engine::Vector3 from, Engine::Vector3 to);

private:
    /// The nearest attackable unit at most `range` away, the lowest id among equally near ones; null
    /// when there is none.
    static UnitPart::IUnit* NearestAttackable(const IWeaponController& owner, float range);
};

}  // namespace MainProject::WeaponPart
