#pragma once

#include <array>
#include <optional>

#include "platform/data/FieldRange.h"
#include "platform/physics/RaycastHit.h"
#include "units/parkour/ParkourObstacleClimbOverBase.h"

namespace MainProject {

/// An obstacle with a solid shape (a low wall, a fence): a unit that walks into it almost head-on, its
/// stick within the cone around the crossing axis and its look ahead meeting this obstacle, climbs it.
class ParkourObstacleClimbOverCollider : public ParkourObstacleClimbOverBase {
public:
    /// The look ahead starts this far above the unit's position, units.
    static constexpr float RAY_RAISE = 0.2f;
    /// Length of the look ahead, units.
    static constexpr float RAY_LENGTH = 3.0f;
    /// Hits the look ahead keeps, nearest first; farther shapes are left out.
    static constexpr int MAX_HITS = 16;

    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionStay(const Engine::Collision& collision) override;

    template <class V>
    void VisitFields(V& visit) {
        ParkourObstacleClimbOverBase::VisitFields(visit);
        visit("angleToSkip", angleToSkip, Engine::FieldRange::Between(0.0f, 90.0f));
    }

protected:
    void TryParkour(UnitPart::IUnit& unit) override;

private:
    /// The look ahead along the move direction meets this obstacle's own object.
    bool RayHitsSelf(Engine::Vector3 origin, Engine::Vector3 direction);

    float angleToSkip = 50.0f;  // degrees from the obstacle's long axis, both ways, that are refused
    std::array<Engine::RaycastHit, MAX_HITS> hits;  // the last look ahead's hits
    int hitCount = 0;
    std::optional<Engine::Vector3> forward;  // the move direction last tested
};

}  // namespace MainProject
