/*
 * Works out where a unit stands and sits around a car, and moves the doors with their authored
 * angles, times and easing. Points are computed from the rig's pose at the moment of the call, so
 * for a moving car they must be asked for again.
 */
#include "citylife/cars/CarInteractionHelper.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(CarInteractionHelper);

Engine::Vector3 CarInteractionHelper::EntryPoint(Engine::Vector3 offset) const {
    const Engine::Transform& rig = GetTransform();
    return rig.Position() + rig.Right() * offset.x + rig.Forward() * offset.z;
}

Engine::Vector3 CarInteractionHelper::SitOffset() const {
    const Engine::Transform& rig = GetTransform();
    // Height is added along world up, so on a tilted car the seat point is still raised straight
    // up by y.
    return rig.Position() + rig.Right() * sitPositionOffset.x + rig.Forward() * sitPositionOffset.z +
           Engine::Vector3(0.0f, sitPositionOffset.y, 0.0f);
}

Engine::Transform* CarInteractionHelper::LookTarget() const {
    Engine::SceneObject* object = lookTarget.Get();
    return object != nullptr ? &object->GetTransform() : &GetTransform();
}

bool CarInteractionHelper::IsRightDoorClosest(Engine::Vector3 position) const {
    return (RightOffset() - position).SqrMagnitude() < (LeftOffset() - position).SqrMagnitude();
}

void CarInteractionHelper::OpenDoor(bool right) {
    Door(right).Open(right ? openAngleRight : openAngleLeft, openDoorTime, openDoorEase);
}

void CarInteractionHelper::CloseDoor(bool right) {
    // Angle 0 is the shut pose of either door, so only opening needs an angle per side.
    Door(right).Close(0.0f, closeDoorTime, closeDoorEase);
}

void CarInteractionHelper::CloseDoor(bool right, float delay) {
    // A car already switched off (gone back to the pool) keeps its doors as they are.
    if (GetObject().IsActiveInHierarchy()) {
        StartRoutine(CloseDoorRoutine(right, delay));
    }
}

Engine::Routine CarInteractionHelper::CloseDoorRoutine(bool right, float delay) {
    co_await Engine::WaitSeconds{delay};
    // If the door was already closed during the wait, this call changes nothing.
    CloseDoor(right);
}

}  // namespace MainProject
