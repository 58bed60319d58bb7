/*
 * Takes a unit from where it stands into a car's driver seat. Start picks the car and begins the
 * watch, then tween callbacks lead from WalkToDoor through OnReachedDoor and OnSeated to Finish,
 * which makes the unit the driver. Each later step looks up unit and car again, since either may
 * have left play meanwhile. If so, OnUnitGone undoes the climb. Early exits mark the interaction
 * completed too, so whoever waits for it is not left hanging.
 */
#include "citylife/cars/InteractionGetInCar.h"

#include <memory>

#include "citylife/cars/CarInteractionHelper.h"
#include "citylife/cars/CarObject.h"
#include "citylife/cars/CarRestore.h"
#include "citylife/cars/CarUnitWatch.h"
#include "frame/units/IUnit.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"
#include "units/animation/AnimationControllerBase.h"
#include "units/movement/IUnitMoveController.h"
#include "units/movement/UnitFaceController.h"
#include "units/movement/UnitMoveController.h"
#include "units/stats/IUnitStats.h"

namespace MainProject {

const Shared::VoteToken& InteractionGetInCar::CarToken() {
    // One token, made on the first call, is shared by all these interactions, so other code can
    // refer to the same vote.
    static const Shared::VoteToken token;
    return token;
}

bool InteractionGetInCar::IsValid(const UnitPart::UnitIdProxy& unit, ICar* car) {
    return IsValid(unit.Value(), car);
}

bool InteractionGetInCar::IsValid(UnitPart::IUnit* unit, ICar* car) {
    const UnitPart::IUnitStats* stats = unit != nullptr ? unit->Stats() : nullptr;
    // A null unit, missing stats or a null car all give false. Start repeats these checks except
    // AllowGetIn, so that one has to be asked here beforehand.
    return stats != nullptr && stats->CanGetInTheCars() && car != nullptr && car->AllowGetIn();
}

void InteractionGetInCar::SetUnitInCar(UnitPart::IUnit& unit, CarObject& car) {
    unit.IsDisabled().SetValue(true, CarToken());
    unit.SetCurrentCar(&car);
    // A traffic car the player takes keeps no brain: its route would overwrite the stick.
    if (unit.IsPlayer()) {
        car.SetBrain(nullptr);
    }
    car.SetDriver(&unit);
    CarRestore::SetSeeThroughTarget(car.GetObject());
}

InteractionGetInCar::InteractionGetInCar(UnitPart::UnitIdProxy unit, ICar* car)
    : unitProxy(std::move(unit)), defaultCar(car) {}

InteractionGetInCar::~InteractionGetInCar() = default;

UnitPart::IUnit* InteractionGetInCar::LiveUnit() const {
    return unitProxy.Value();
}

void InteractionGetInCar::Start() {
    InteractionBase::Start();
    UnitPart::IUnit* unit = LiveUnit();
    ICar* chosen = defaultCar.Get();
    const UnitPart::IUnitStats* stats = unit != nullptr ? unit->Stats() : nullptr;
    if (stats == nullptr || !stats->CanGetInTheCars() || chosen == nullptr) {
        SetIsCompleted(true);
        return;
    }
    if (CarObject* previous = unit->CurrentCar()) {
        previous->SetTriggerVisualState(true);
        previous->SetDriver(nullptr);
    }
    // For a placeholder this call hides it and draws a car from the pool, so it is made once and
    // the result kept for the later steps.
    CarObject* entered = chosen->GetActiveCar();
    car = entered;
    if (entered == nullptr) {
        SetIsCompleted(true);
        return;
    }
    entered->SetTriggerVisualState(false);
    // Kept apart from the handle, which empties when the unit leaves play, while CallOff still
    // needs the object to kill its tweens.
    unitObject = &unit->sceneObject();
    CarInteractionHelper* helper = entered->GetComponent<CarInteractionHelper>();
    // Without a helper there are no doors or offsets to move to, so the unit is seated at once.
    if (helper == nullptr) {
        Finish();
        return;
    }
    // Capturing the bare pointer works because the watch is a member and unsubscribes when
    // destroyed. It starts before the walk, since WalkToDoor may reach the door within the same
    // call.
    unitWatch.Start(unitProxy, [this] { OnUnitGone(); });
    WalkToDoor(*unit, *helper);
}

void InteractionGetInCar::WalkToDoor(UnitPart::IUnit& unit, CarInteractionHelper& helper) {
    CarRestore::SetBodyKinematic(*car.Get(), true);
    Engine::SceneObject& object = unit.sceneObject();
    if (UnitPart::IUnitMoveController* locomotion = object.GetComponent<UnitPart::IUnitMoveController>()) {
        locomotion->SetKinematicState(true);
    }
    Engine::Transform& body = unit.transform();
    // Decided once and stored, because OnReachedDoor must close the same door after the unit has
    // moved.
    rightDoor = helper.IsRightDoorClosest(body.Position());
    helper.OpenDoor(rightDoor);
    if (auto* face = object.GetComponent<UnitPart::UnitFaceController>()) {
        face->SetLookTarget(helper.LookTarget());
    }
    const Engine::Vector3 goal = rightDoor ? helper.RightOffset() : helper.LeftOffset();
    if (auto* animation = object.GetComponent<UnitPart::AnimationControllerBase>()) {
        animation->EnterCar();
    }
    const auto* mover = object.GetComponent<UnitPart::UnitMoveController>();
    const float speed = mover != nullptr ? mover->CurrentMoveSpeed() : 0.0f;
    // This also keeps a zero speed out of the division below.
    if (speed <= 0.0f) {
        // A unit that cannot walk would never arrive: it steps to the door at once.
        body.SetPosition(goal);
        OnReachedDoor();
        return;
    }
    // The tween's callback shares ownership, so the interaction lives at least as long as the
    // callback is held. This needs the interaction to be owned by a shared_ptr already.
    auto self = std::static_pointer_cast<InteractionGetInCar>(shared_from_this());
    // Duration is distance over speed: 3 metres at 2 metres per second take 1.5 seconds.
    Engine::Tweens::Move(body, goal, (goal - body.Position()).Magnitude() / speed).OnComplete([self] {
        self->OnReachedDoor();
    });
}

void InteractionGetInCar::OnReachedDoor() {
    UnitPart::IUnit* unit = LiveUnit();
    CarObject* entered = car.Get();
    CarInteractionHelper* helper =
        entered != nullptr ? entered->GetComponent<CarInteractionHelper>() : nullptr;
    if (unit == nullptr || helper == nullptr) {
        OnUnitGone();
        return;
    }
    // The door closes after its own delay while the sitting move starts right away, so the two
    // overlap.
    helper->CloseDoor(rightDoor, helper->DelayToCloseDoor);
    auto self = std::static_pointer_cast<InteractionGetInCar>(shared_from_this());
    Engine::Tweens::Move(unit->transform(), helper->SitOffset(), helper->SitTime).OnComplete([self] {
        self->OnSeated();
    });
}

void InteractionGetInCar::OnSeated() {
    UnitPart::IUnit* unit = LiveUnit();
    CarObject* entered = car.Get();
    if (unit == nullptr || entered == nullptr) {
        OnUnitGone();
        return;
    }
    Engine::SceneObject& object = unit->sceneObject();
    if (auto* face = object.GetComponent<UnitPart::UnitFaceController>()) {
        // Look target and kinematic state, both set in WalkToDoor, are undone here before the unit
        // becomes the driver.
        face->SetLookTarget(nullptr);
    }
    if (UnitPart::IUnitMoveController* locomotion = object.GetComponent<UnitPart::IUnitMoveController>()) {
        locomotion->SetKinematicState(false);
    }
    Finish();
    // Done here and not in Finish, because the path without a helper never made the car kinematic.
    CarRestore::SetBodyKinematic(*entered, false);
}

void InteractionGetInCar::Finish() {
    // The watch ends first, so nothing that happens to the unit from here on is taken for a
    // broken-off climb.
    unitWatch.Stop();
    UnitPart::IUnit* unit = LiveUnit();
    CarObject* entered = car.Get();
    if (unit != nullptr && entered != nullptr) {
        SetUnitInCar(*unit, *entered);
    }
    SetIsCompleted(true);
}

void InteractionGetInCar::OnUnitGone() {
    // Both watch events and the tween steps can lead here, so only the first call may undo the
    // climb, and none after it has finished.
    if (IsCompleted()) {
        return;
    }
    unitWatch.Stop();
    CarUnitWatch::CallOff(CarUnitWatch::Climb::In, unitObject.Get(), car.Get());
    SetIsCompleted(true);
}

}  // namespace MainProject
