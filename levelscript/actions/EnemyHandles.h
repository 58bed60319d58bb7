#pragma once

#include <vector>

#include "frame/units/UnitIdProxy.h"

namespace MainProject {

/// Tests over the enemy handles a stage action watches.
struct EnemyHandles {
    /// A handle's unit is still available.
    static bool AnyAvailable(const std::vector<UnitPart::UnitIdProxy>& enemies);
    /// A handle still holds its unit (alive or not, revealed or not).
    static bool AnyHoldsUnit(const std::vector<UnitPart::UnitIdProxy>& enemies);
    /// Handles whose unit is available.
    static int CountAvailable(const std::vector<UnitPart::UnitIdProxy>& enemies);
};

}  // namespace MainProject
