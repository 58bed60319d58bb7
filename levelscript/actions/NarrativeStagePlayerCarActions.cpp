/*
 * Two one-time stage actions on the player: one brakes the car the player is in, the other starts
 * getting out and sets whether the unit may get into cars. Both read the player's current record
 * through the level context and do nothing without it. Only the braking goes on after the start,
 * as a routine that works frame by frame.
 */
#include "levelscript/actions/NarrativeStagePlayerCarActions.h"

#include <memory>

#include "citylife/cars/CarObject.h"
#include "citylife/cars/InteractionGetOutOfCar.h"
#include "frame/context/InGameContext.h"
#include "frame/units/IUnit.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "units/control/UserUnitController.h"
#include "units/stats/IUnitStats.h"

namespace MainProject {

TOWNHOLD_COMPONENT(NarrativeStageActionStopCar);
TOWNHOLD_COMPONENT(NarrativeStageActionUserUnitOptions);

namespace {

const UserUnitController::Data* PlayerRecord() {
    if (InGameContext::Current == nullptr) {
        return nullptr;
    }
    const UserUnitController* player = InGameContext::Current->UserUnitController.Get();
    return player != nullptr ? &player->Current() : nullptr;
}

}  // namespace

void NarrativeStageActionStopCar::OnStartStage() {
    const UserUnitController::Data* record = PlayerRecord();
    CarObject* car = record != nullptr ? record->Car : nullptr;
    if (car == nullptr) {
        return;
    }
    // Raised before the body is looked up, so a car without a Rigidbody still receives the brake
    // event.
    car->ForceBrake.Raise();
    Engine::Rigidbody* body = car->GetObject().GetComponent<Engine::Rigidbody>();
    if (body == nullptr) {
        body = car->GetObject().GetComponentInChildren<Engine::Rigidbody>();
    }
    if (body != nullptr && GetObject().IsActiveInHierarchy()) {
        // The routine gets a Ref, not a raw pointer, so that it can notice each frame whether the
        // body still exists.
        StartRoutine(BrakeRoutine(Engine::Ref<Engine::Rigidbody>(body)));
    }
}

Engine::Routine NarrativeStageActionStopCar::BrakeRoutine(Engine::Ref<Engine::Rigidbody> body) {
    float budget = BRAKE_TIME;
    while (budget > 0) {
        Engine::Rigidbody* braked = body.Get();
        if (braked == nullptr) {
            co_return;
        }
        const float step = Engine::Time::DeltaTime();
        // At a step of 0.02 the speed is multiplied by 0.98 about 25 times, leaving some 60
        // percent of it: the decay slows the car but does not stop it. A step of zero changes
        // neither speed nor budget, so the routine just waits.
        braked->SetVelocity(braked->Velocity() * (1 - step));
        budget -= step;
        co_await Engine::WaitFrame{};
    }
}

void NarrativeStageActionUserUnitOptions::OnStartStage() {
    const UserUnitController::Data* record = PlayerRecord();
    if (record == nullptr) {
        return;
    }
    if (getOutFromCar && InteractionGetOutOfCar::IsValid(record->Unit)) {
        std::make_shared<InteractionGetOutOfCar>(record->Unit)->Start();
    }
    // `Change` separates leaving the permission as it is from setting it to false; `Value` counts
    // only when it is set.
    if (canGetInTheCars.Change) {
        UnitPart::IUnit* unit = record->Unit.Value();
        if (UnitPart::IUnitStats* stats = unit != nullptr ? unit->Stats() : nullptr) {
            stats->SetCanGetInTheCars(canGetInTheCars.Value);
        }
    }
}

}  // namespace MainProject
