#pragma once

namespace Engine {
class Transform;
}

namespace MainProject::UnitPart {

class IUnit;
class UnitIdProxy;

/// Static helpers over units.
struct UnitExtensions {
    /// Where the unit is for distance checks: the car it sits in, else itself.
    static Engine::Transform& GetActiveTransform(const IUnit& unit);
    /// Null for an empty handle, else as for its unit.
    static Engine::Transform* GetActiveTransform(const UnitIdProxy& handle);
};

}  // namespace MainProject::UnitPart
