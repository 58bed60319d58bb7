#pragma once

#include "citylife/cars/CarDoorController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Vector3.h"
#include "platform/tween/AnimationCurve.h"

namespace Engine {
class Transform;
}

namespace MainProject {

/// The door rig on a car's root: opens and closes the two front doors, and tells a unit getting in
/// where to stand by each door, where to sit and what to look at.
class CarInteractionHelper : public Engine::Component {
public:
    CarDoorController leftDoor;
    CarDoorController rightDoor;
    float openAngleRight = -30.0f;        ///< degrees about the door's local up when open
    float openAngleLeft = 30.0f;          ///< degrees about the door's local up when open
    float openDoorTime = 1.0f;            ///< game seconds, >= 0
    Engine::AnimationCurve openDoorEase;  ///< no keys: the tweens' default easing
    float closeDoorTime = 1.0f;           ///< game seconds, >= 0
    Engine::AnimationCurve closeDoorEase;
    /// Where a unit stands to get in by each door: metres along the rig's right (x) and forward (z); y
    /// unused.
    Engine::Vector3 carInLeftOffset{-1.5f, 0.0f, 0.0f};
    Engine::Vector3 carInRightOffset{1.5f, 0.0f, 0.0f};
    /// The seat: metres along the rig's right (x) and forward (z) and world up (y).
    Engine::Vector3 sitPositionOffset{-0.4f, 0.5f, 0.0f};
    float SitTime = 0.5f;           ///< game seconds of the slide onto the seat
    float DelayToCloseDoor = 0.3f;  ///< game seconds from reaching the door to closing it

    Engine::Vector3 LeftOffset() const { return EntryPoint(carInLeftOffset); }
    Engine::Vector3 RightOffset() const { return EntryPoint(carInRightOffset); }
    Engine::Vector3 SitOffset() const;
    /// What a unit getting in looks at: the authored object, else the rig itself.
    Engine::Transform* LookTarget() const;

    /// Strictly nearer the right entry point; a tie takes the left door.
    bool IsRightDoorClosest(Engine::Vector3 position) const;
    void OpenDoor(bool right);
    void CloseDoor(bool right);
    /// Closes the door after `delay` game seconds.
    void CloseDoor(bool right, float delay);

    template <class V>
    void VisitFields(V& visit) {
        visit("leftDoor", leftDoor);
        visit("rightDoor", rightDoor);
        visit("openAngleRight", openAngleRight);
        visit("openAngleLeft", openAngleLeft);
        visit("openDoorTime", openDoorTime);
        visit("openDoorEase", openDoorEase);
        visit("closeDoorTime", closeDoorTime);
        visit("closeDoorEase", closeDoorEase);
        visit("carInLeftOffset", carInLeftOffset);
        visit("carInRightOffset", carInRightOffset);
        visit("sitPositionOffset", sitPositionOffset);
        visit("LookTarget", lookTarget);
        visit("SitTime", SitTime);
        visit("DelayToCloseDoor", DelayToCloseDoor);
    }

private:
    Engine::Vector3 EntryPoint(Engine::Vector3 offset) const;
    CarDoorController& Door(bool right) { return right ? rightDoor : leftDoor; }
    Engine::Routine CloseDoorRoutine(bool right, float delay);

    Engine::Ref<Engine::SceneObject> lookTarget;  // may be empty
};

}  // namespace MainProject
