#pragma once

namespace MainProject::UnitPart {

/// A unit's walking and running speeds.
struct SpeedData {
    float NormalSpeed = 0.0f;  ///< units per second, >= 0
    float RunSpeed = 0.0f;     ///< units per second, >= 0

    template <class V>
    void VisitFields(V& visit) {
        visit("NormalSpeed", NormalSpeed);
        visit("RunSpeed", RunSpeed);
    }
};

}  // namespace MainProject::UnitPart
