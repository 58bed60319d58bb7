#pragma once

namespace MainProject {

/// How hard two things hit; the numbers are the authored values.
enum class CollisionImpactType : int {
    Normal = 0,
    Light = 10,
    Hard = 20,
};

}  // namespace MainProject
