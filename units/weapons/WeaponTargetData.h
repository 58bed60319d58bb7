#pragma once

#include "frame/ids/InGameObjectIdProxy.h"
#include "platform/core/math/Vector3.h"

namespace MainProject::WeaponPart {

/// Where a weapon aims. Always handled as `std::optional<WeaponTargetData>`: no target is the empty
/// optional, never a zero record.
struct WeaponTargetData {
    Engine::Vector3 Direction;   ///< unit vector from the owner to the target; zero when closer than 0.00001
    InGameObjectIdProxy Target;  ///< the target's handle; null for a mining target

    /// Same direction exactly and same target id: a moving target makes a new record every frame.
    bool operator==(const WeaponTargetData& other) const {
        return Direction.x == other.Direction.x && Direction.y == other.Direction.y &&
               Direction.z == other.Direction.z && Target == other.Target;
    }
};

}  // namespace MainProject::WeaponPart
