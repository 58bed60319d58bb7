#pragma once

namespace MainProject {

/// Kinds of world events; authored data refers to them by number.
enum class WorldEventType {
    Non = 0,
    UnitDead = 1,
};

/// How many kinds there are, for the bus's table of receiver lists.
inline constexpr int WORLD_EVENT_TYPE_COUNT = 2;

}  // namespace MainProject
