#pragma once

#include "units/parkour/ParkourObstacleClimbOverBase.h"

namespace MainProject {

/// An obstacle with a trigger shape (a planter): any unit that enters it with a move direction climbs it.
class ParkourObstacleClimbOverTrigger : public ParkourObstacleClimbOverBase {
public:
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;

protected:
    void TryParkour(UnitPart::IUnit& unit) override;
};

}  // namespace MainProject
