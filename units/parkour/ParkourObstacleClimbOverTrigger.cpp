/*
 * Turns overlap with a trigger shape into a climb. Enter and stay both go through the base class,
 * so a unit that stops inside and moves later is tested again.
 */
#include "units/parkour/ParkourObstacleClimbOverTrigger.h"

#include "frame/units/IUnit.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "units/movement/IUnitInputProvider.h"

namespace MainProject {

TOWNHOLD_COMPONENT(ParkourObstacleClimbOverTrigger);

void ParkourObstacleClimbOverTrigger::OnTriggerEnter(Engine::Collider& other) {
    ProceedSceneObjectEnter(ContactObject(other));
}

void ParkourObstacleClimbOverTrigger::OnTriggerStay(Engine::Collider& other) {
    ProceedSceneObjectEnter(ContactObject(other));
}

void ParkourObstacleClimbOverTrigger::TryParkour(UnitPart::IUnit& unit) {
    const UnitPart::IUnitInputProvider* input =
        unit.sceneObject().GetComponent<UnitPart::IUnitInputProvider>();
    // Unlike the solid obstacle, any heading will do; only standing still or having no input
    // provider refuses.
    if (input != nullptr && input->CurrentMoveDirection().has_value()) {
        ClimbOver(unit);
    }
}

}  // namespace MainProject
