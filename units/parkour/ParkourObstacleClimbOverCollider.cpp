/*
 * Turns solid contact with the obstacle into a climb. Both collision callbacks pass the touching
 * object to the base class, and TryParkour is the test for a unit in contact: it needs a move
 * direction, a ray that meets this obstacle and a heading close enough to the crossing axis before
 * it calls ClimbOver.
 */
#include "units/parkour/ParkourObstacleClimbOverCollider.h"

#include "frame/units/IUnit.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/contacts/Collision.h"
#include "units/movement/IUnitInputProvider.h"

namespace MainProject {

TOWNHOLD_COMPONENT(ParkourObstacleClimbOverCollider);

void ParkourObstacleClimbOverCollider::OnCollisionEnter(const Engine::Collision& collision) {
    ProceedSceneObjectEnter(ContactObject(*collision.Collider));
}

void ParkourObstacleClimbOverCollider::OnCollisionStay(const Engine::Collision& collision) {
    ProceedSceneObjectEnter(ContactObject(*collision.Collider));
}

void ParkourObstacleClimbOverCollider::TryParkour(UnitPart::IUnit& unit) {
    const UnitPart::IUnitInputProvider* input =
        unit.sceneObject().GetComponent<UnitPart::IUnitInputProvider>();
    forward = input != nullptr ? input->CurrentMoveDirection() : std::nullopt;
    if (!forward.has_value()) {
        return;
    }
    const Engine::Vector3 direction = *forward;
    const Engine::Vector3 origin = unit.transform().Position() + Engine::Vector3::Up() * RAY_RAISE;
    if (!RayHitsSelf(origin, direction)) {
        return;
    }
    const Engine::Vector3 right = ForwardTransform().Right();
    // Both ends of the long axis are tested, so left and right behave alike. At 50 degrees, a
    // heading 45 from the right is refused, while one 60 from it is 120 from the left and passes.
    if (Engine::Vector3::Angle(direction, right) < angleToSkip ||
        Engine::Vector3::Angle(direction, -right) < angleToSkip) {
        return;
    }
    ClimbOver(unit);
}

bool ParkourObstacleClimbOverCollider::RayHitsSelf(Engine::Vector3 origin, Engine::Vector3 direction) {
    hitCount = Engine::Physics::RaycastAll(origin, direction, hits.data(), MAX_HITS, RAY_LENGTH);
    const Engine::SceneObject& self = GetObject();
    for (int i = 0; i < hitCount; ++i) {
        const Engine::Collider* shape = hits[static_cast<size_t>(i)].Collider;
        // Every kept hit is searched, so another shape in front does not block the climb.
        if (shape != nullptr && &shape->GetObject() == &self) {
            return true;
        }
    }
    return false;
}

}  // namespace MainProject
