/*
 * Pushes the body the player currently controls out of the wall's trigger. Enter and stay share
 * one path: look up the controlled root object, check that the shape belongs to it, measure the
 * overlap and add velocity to the attached rigidbody.
 */
#include "units/parkour/UserBlockWall.h"

#include "frame/context/InGameContext.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "units/control/UserInputController.h"

namespace MainProject {

TOWNHOLD_COMPONENT(UserBlockWall);

namespace {

/// The shape belongs to the player's body: it sits on that body's object or below it.
bool BelongsTo(const Engine::Collider& shape, const Engine::SceneObject& body) {
    // Climbs from the shape through its parents, so a shape on a nested child still counts as part
    // of the body.
    for (const Engine::Transform* node = &shape.GetTransform(); node != nullptr; node = node->Parent()) {
        if (&node->GetObject() == &body) {
            return true;
        }
    }
    return false;
}

}  // namespace

void UserBlockWall::Awake() {
    myCollider = GetComponent<Engine::Collider>();
}

void UserBlockWall::OnTriggerEnter(Engine::Collider& other) {
    PushOut(other);
}

void UserBlockWall::OnTriggerStay(Engine::Collider& other) {
    PushOut(other);
}

void UserBlockWall::PushOut(Engine::Collider& other) const {
    // Looked up on every contact rather than stored, so the wall follows the player from unit to
    // car.
    const UserInputController* input =
        InGameContext::Current != nullptr ? InGameContext::Current->UserInputController : nullptr;
    const Engine::SceneObject* body =
        input != nullptr ? input->CurrentInputTargetInfo().RootSceneObject.Get() : nullptr;
    const Engine::Collider* wall = myCollider.Get();
    if (body == nullptr || wall == nullptr || !BelongsTo(other, *body)) {
        return;
    }
    const Engine::Transform& shapePose = other.GetTransform();
    const Engine::Transform& wallPose = wall->GetTransform();
    Engine::Vector3 direction;
    float depth = 0.0f;
    // The entering shape is passed first and the direction is applied to its body.
    if (!Engine::Physics::ComputePenetration(other, shapePose.Position(), shapePose.Rotation(), *wall,
                                             wallPose.Position(), wallPose.Rotation(), direction, depth)) {
        return;
    }
    if (Engine::Rigidbody* rigidbody = other.AttachedRigidbody()) {
        // An overlap of 0.25 along a unit direction adds a speed of 0.5, and the push fades as the
        // body leaves.
        rigidbody->AddForce(direction * depth * PUSH_PER_DEPTH, Engine::ForceMode::VelocityChange);
    }
}

}  // namespace MainProject
