/*
 * Takes a unit out of its car as a timed sequence. `Start` clears the driver, picks an exit point
 * and shows the unit; with a door rig a tween then slides it out and calls `OnSlidOut`, without
 * one control goes straight to `Finish`. During the slide the car is kinematic with its drive
 * model off, and `OnSlidOut` undoes both before `Finish` releases the unit. If the unit disappears
 * on the way, `OnUnitGone` ends the exit instead; either way the interaction is marked completed.
 */
#include "citylife/cars/InteractionGetOutOfCar.h"

#include <memory>

#include "citylife/cars/BaseCarInputProvider.h"
#include "citylife/cars/CarInteractionHelper.h"
#include "citylife/cars/CarObject.h"
#include "citylife/cars/CarRestore.h"
#include "citylife/cars/CarUnitWatch.h"
#include "citylife/cars/InteractionGetInCar.h"
#include "frame/units/IUnit.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/tween/Tweens.h"
#include "units/movement/IUnitMoveController.h"
#include "units/movement/UnitFaceController.h"

namespace MainProject {

bool InteractionGetOutOfCar::IsValid(const UnitPart::UnitIdProxy& unit) {
    return IsValid(unit.Value());
}

bool InteractionGetOutOfCar::IsValid(UnitPart::IUnit* unit) {
    const CarObject* current = unit != nullptr ? unit->CurrentCar() : nullptr;
    return current != nullptr && current->AllowGetOut;
}

InteractionGetOutOfCar::InteractionGetOutOfCar(UnitPart::UnitIdProxy unit) : unitProxy(std::move(unit)) {}

InteractionGetOutOfCar::~InteractionGetOutOfCar() = default;

void InteractionGetOutOfCar::Start() {
    InteractionBase::Start();
    UnitPart::IUnit* unit = unitProxy.Value();
    CarObject* current = unit != nullptr ? unit->CurrentCar() : nullptr;
    if (current == nullptr) {
        SetIsCompleted(true);
        return;
    }
    car = current;
    // Kept because `OnUnitGone` still needs the object when the unit's handle is already empty.
    unitObject = &unit->sceneObject();
    current->SetDriver(nullptr);
    if (BaseCarInputProvider* input = current->GetComponent<BaseCarInputProvider>()) {
        input->SetTransmissionState(TransmissionState::Neutral);
    }
    CarInteractionHelper* helper = current->GetComponent<CarInteractionHelper>();
    exitPoint = helper != nullptr ? helper->LeftOffset() : current->GetOutPosition();
    Engine::NavMeshHit hit;
    // Moves the exit onto navigable ground within 10 m. When none is found the point beside the
    // car stands, so `exitPoint` is set either way.
    if (Engine::NavMesh::SamplePosition(exitPoint, hit, NAV_MESH_SEARCH_RADIUS)) {
        exitPoint = hit.Position;
    }
    if (helper != nullptr) {
        CarRestore::SetBodyKinematic(*current, true);
    }
    // Uses the token the entry votes under, so this takes back that vote instead of adding one
    // from another owner.
    unit->IsDisabled().SetValue(false, InteractionGetInCar::CarToken());
    if (helper == nullptr) {
        Finish();
        return;
    }
    // From here the exit spans many frames, so the unit may vanish before it ends. `Finish` and
    // `OnUnitGone` both stop the watch.
    unitWatch.Start(unitProxy, [this] { OnUnitGone(); });
    CarRestore::SetDriveModelEnabled(*current, false);
    Engine::Transform& body = unit->transform();
    body.SetPosition(helper->SitOffset());
    helper->OpenDoor(false);
    Engine::SceneObject& object = unit->sceneObject();
    if (auto* locomotion = object.GetComponent<UnitPart::IUnitMoveController>()) {
        // The tween moves the body during the slide, so the unit's own locomotion is held
        // kinematic until `OnSlidOut`.
        locomotion->SetKinematicState(true);
    }
    if (auto* face = object.GetComponent<UnitPart::UnitFaceController>()) {
        Engine::Vector3 facing = exitPoint - body.Position();
        // Seat and exit may differ in height; dropping it keeps the forced heading level.
        facing.y = 0.0f;
        face->SetForceForwardDirection(facing.Normalized());
    }
    // The tween's callback holds this pointer, which keeps the interaction alive for the slide.
    // `shared_from_this` needs a `shared_ptr` to own the object already when `Start` runs.
    auto self = std::static_pointer_cast<InteractionGetOutOfCar>(shared_from_this());
    Engine::Tweens::Move(body, exitPoint, SLIDE_OUT_TIME).OnComplete([self] { self->OnSlidOut(); });
}

void InteractionGetOutOfCar::OnSlidOut() {
    UnitPart::IUnit* unit = unitProxy.Value();
    CarObject* left = car.Get();
    if (unit == nullptr) {
        OnUnitGone();
        return;
    }
    if (left != nullptr) {
        if (BaseCarInputProvider* input = left->GetComponent<BaseCarInputProvider>()) {
            // The input is reset before the drive model comes back on, so the model does not
            // resume with values from the last drive.
            input->Reset();
        }
        CarRestore::SetDriveModelEnabled(*left, true);
    }
    Engine::SceneObject& object = unit->sceneObject();
    if (auto* locomotion = object.GetComponent<UnitPart::IUnitMoveController>()) {
        locomotion->SetKinematicState(false);
    }
    if (auto* face = object.GetComponent<UnitPart::UnitFaceController>()) {
        face->ReleaseForceForwardDirection();
    }
    if (left != nullptr) {
        // The door starts to shut without the entry's delay: the unit is already clear of it.
        if (CarInteractionHelper* helper = left->GetComponent<CarInteractionHelper>()) {
            helper->CloseDoor(false);
        }
        CarRestore::SetBodyKinematic(*left, false);
    }
    Finish();
}

void InteractionGetOutOfCar::Finish() {
    unitWatch.Stop();
    // Only now, with the unit about to stand outside it: a trigger that enters by itself would
    // otherwise take the unit back in the moment it shows up on the seat.
    if (CarObject* left = car.Get()) {
        left->SetTriggerVisualState(true);
    }
    if (UnitPart::IUnit* unit = unitProxy.Value()) {
        unit->SetCurrentCar(nullptr);
        // For a car without a door rig this is the step that moves the unit out; after a slide it
        // sets the tween's end point once more.
        unit->transform().SetPosition(exitPoint);
        CarRestore::SetSeeThroughTarget(unit->sceneObject());
    }
    SetIsCompleted(true);
}

void InteractionGetOutOfCar::OnUnitGone() {
    // Both the watch and `OnSlidOut` can lead here; whichever comes second finds the exit
    // completed and leaves.
    if (IsCompleted()) {
        return;
    }
    unitWatch.Stop();
    CarUnitWatch::CallOff(CarUnitWatch::Climb::Out, unitObject.Get(), car.Get());
    SetIsCompleted(true);
}

}  // namespace MainProject
