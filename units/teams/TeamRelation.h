#pragma once

#include <cstdint>

namespace MainProject {

/// How two teams stand; authored data stores the number.
enum class TeamRelation : uint8_t {
    Enemies = 0,
    Allies = 1,
};

}  // namespace MainProject
