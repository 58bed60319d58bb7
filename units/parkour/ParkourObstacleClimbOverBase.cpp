/*
 * Decides who may climb an obstacle, starts the climb and cleans up after it. An object that
 * enters is dropped, remembered as ignored or, if it is a unit, passed to `TryParkour`;
 * `ClimbOver` checks the side and picks the direction. `StartClimbOver` lets the climber through
 * the obstacle and ignores it until the climb calls `FinishClimbOver`, which undoes both. A broken
 * obstacle disables itself and takes no more climbers.
 */
#include "units/parkour/ParkourObstacleClimbOverBase.h"

#include <algorithm>
#include <memory>

#include "frame/units/IUnit.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "units/breakables/Breakable.h"
#include "units/parkour/InteractionParkourClimbOver.h"

namespace MainProject {

void ParkourObstacleClimbOverBase::Awake() {
    breakable = GetComponent<Breakable>();
}

void ParkourObstacleClimbOverBase::OnJointBreak(float) {
    // Kept besides the disabling, so an enter that still arrives is turned away by the flag.
    isBreaked = true;
    SetEnabled(false);
}

Engine::Transform& ParkourObstacleClimbOverBase::ForwardTransform() const {
    // Read at use rather than copied at wake, so a kind that skips the wake step still has an axis.
    Engine::SceneObject* authored = forwardTransform.Get();
    return authored != nullptr ? authored->GetTransform() : GetTransform();
}

Engine::SceneObject& ParkourObstacleClimbOverBase::ContactObject(Engine::Collider& shape) {
    // Shapes that share a body resolve to one object, so a unit made of several shapes has a
    // single entry in the ignore list.
    Engine::Rigidbody* body = shape.AttachedRigidbody();
    return body != nullptr ? body->GetObject() : shape.GetObject();
}

bool ParkourObstacleClimbOverBase::IsIgnored(const Engine::SceneObject& target) const {
    return std::any_of(
        ignoredObjects.begin(), ignoredObjects.end(),
        [&target](const Engine::Ref<Engine::SceneObject>& ignored) { return ignored == &target; });
}

void ParkourObstacleClimbOverBase::Ignore(Engine::SceneObject& target) {
    // Keeps an object from being listed twice.
    if (IsIgnored(target)) {
        return;
    }
    // Destroyed objects read empty: their slots are reused rather than grown past.
    auto gone = std::find_if(ignoredObjects.begin(), ignoredObjects.end(),
                             [](const Engine::Ref<Engine::SceneObject>& ignored) { return !ignored; });
    if (gone != ignoredObjects.end()) {
        *gone = Engine::Ref(&target);
    } else {
        ignoredObjects.emplace_back(&target);
    }
}

void ParkourObstacleClimbOverBase::StopIgnoring(const Engine::SceneObject& target) {
    std::erase_if(ignoredObjects,
                  [&target](const Engine::Ref<Engine::SceneObject>& ignored) { return ignored == &target; });
}

void ParkourObstacleClimbOverBase::ProceedSceneObjectEnter(Engine::SceneObject& target) {
    // A climber is ignored during its climb, so touching the obstacle again on the way over does
    // not start a second one.
    if (isBreaked || IsIgnored(target)) {
        return;
    }
    // The prop may have broken without a joint breaking, so its own state is checked on entry as
    // well.
    if (Breakable* prop = breakable.Get(); prop != nullptr && prop->IsBreaked()) {
        Ignore(target);
        SetEnabled(false);
        return;
    }
    if (UnitPart::IUnit* unit = target.GetComponent<UnitPart::IUnit>()) {
        TryParkour(*unit);
        return;
    }
    // Something without a unit cannot climb; remembering it spares the lookups the next time it
    // enters.
    Ignore(target);
}

void ParkourObstacleClimbOverBase::ClimbOver(UnitPart::IUnit& unit) {
    const Engine::Transform& axis = ForwardTransform();
    const Engine::Vector3 forward = axis.Forward();
    // Signed distance along the crossing axis, negative behind it. For an obstacle at z = 5 facing
    // +z, a unit at z = 3 gives -2: `Forward` allows it and it is carried toward +z. From z = 7
    // the value is 2, which `Forward` refuses and `Backward` carries toward -z.
    const float side = Engine::Vector3::Dot(unit.transform().Position() - axis.Position(), forward);
    bool allowed = true;
    switch (climbDirection) {
        case ClimbDirection::Forward:
            allowed = side <= 0.0f;
            break;
        case ClimbDirection::Backward:
            allowed = side >= 0.0f;
            break;
        default:
            break;
    }
    if (allowed) {
        StartClimbOver(unit, side < 0.0f ? forward : -forward);
    }
}

void ParkourObstacleClimbOverBase::StartClimbOver(UnitPart::IUnit& unit, Engine::Vector3 direction) {
    Engine::SceneObject& climber = unit.sceneObject();
    // The pass-through and the ignore entry must both be in place before `Start`, which may finish
    // at once and undo them. Set afterwards, they would stay on with no climb left to clear them.
    SetClimberPassThrough(climber, true);
    OnClimbStarted.Raise(unit);
    Ignore(climber);
    // A shared pointer is needed because the tween callbacks take weak ones from it. This local
    // one goes at the end of the method; registering in `Start` gives the climb its lasting owner.
    auto climb = std::make_shared<InteractionParkourClimbOver>(&unit, this, direction, doClimb);
    climb->Start();
}

void ParkourObstacleClimbOverBase::FinishClimbOver(Engine::SceneObject& target) {
    SetClimberPassThrough(target, false);
    // Done before the event, so a listener finds the unit free to climb again.
    StopIgnoring(target);
    OnClimbCompleted.Raise(target);
}

void ParkourObstacleClimbOverBase::SetClimberPassThrough(Engine::SceneObject& climber,
                                                         bool passThrough) const {
    const Engine::Collider* own = GetComponent<Engine::Collider>();
    const Engine::Collider* climberShape = climber.GetComponent<Engine::Collider>();
    // Without a shape on either side there is no pair to switch, and the climb goes on regardless.
    if (own != nullptr && climberShape != nullptr) {
        Engine::Physics::IgnoreCollision(*climberShape, *own, passThrough);
    }
}

}  // namespace MainProject
