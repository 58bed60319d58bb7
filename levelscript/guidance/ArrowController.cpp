/*
 * Connects one pooled arrow to the level's user controller and to callers that want a target
 * shown. EnsureArrow is the shared entry: Start uses it to fetch the arrow early, and SetTarget
 * and OnUserChange call it again in case that attempt found nothing. Changes of car flow from the
 * user controller through OffsetFor into the arrow's visual offset.
 */
#include "levelscript/guidance/ArrowController.h"

#include "citylife/cars/CarObject.h"
#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/context/InGameContext.h"
#include "frame/objects/IArrowOffsetController.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/units/IUnit.h"
#include "levelscript/guidance/DestinationArrow.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(ArrowController);

namespace {

/// The arrow's offset for what the player now controls: the car's when it drives, else the unit's.
float OffsetFor(const UserUnitController::Data& record) {
    const IArrowOffsetController* offset = nullptr;
    // The car is tested first, so a record holding both a car and a unit takes the car's offset.
    if (record.Car != nullptr) {
        offset = record.Car;
    } else if (const UnitPart::IUnit* unit = record.Unit.Value()) {
        offset = dynamic_cast<const IArrowOffsetController*>(unit);
    }
    // A unit that does not implement the offset interface also ends up here with -1, which
    // SetVisualOffset reads as "restore the authored offset".
    return offset != nullptr ? offset->TutorialArrowOffset() : -1.0f;
}

}  // namespace

void ArrowController::Start() {
    started = true;
    if (InGameContext::Current != nullptr) {
        if (UserUnitController* user = InGameContext::Current->UserUnitController.Get()) {
            user->OnChange.Subscribe(this, &ArrowController::OnUserChange);
            subscribedTo = user;
        }
    }
    EnsureArrow();
}

void ArrowController::OnDestroy() {
    // Uses the controller remembered in Start, so unsubscribing does not depend on the level
    // context still being there.
    if (UserUnitController* user = subscribedTo.Get()) {
        user->OnChange.Unsubscribe(this, &ArrowController::OnUserChange);
    }
}

DestinationArrow* ArrowController::Arrow() const {
    return arrow.Get();
}

DestinationArrow* ArrowController::EnsureArrow() {
    if (DestinationArrow* existing = arrow.Get()) {
        return existing;
    }
    const Engine::Template* source = Game::GameConfig != nullptr ? Game::GameConfig->ArrowTemplate : nullptr;
    if (source == nullptr) {
        return nullptr;
    }
    Engine::SceneObject* made = InGameContext::LevelObjectsPool().Pop(source, Engine::Vector3::Zero(),
                                                                      Engine::Quaternion::Identity());
    DestinationArrow* found = made != nullptr ? made->GetComponent<DestinationArrow>() : nullptr;
    arrow = found;
    return found;
}

void ArrowController::OnUserChange(const UserUnitController::Data& previous,
                                   const UserUnitController::Data& next) {
    // Getting into a car (null to car), leaving it (car to null) and swapping cars pass this test;
    // a change that keeps the same car value does not.
    if (previous.Car == next.Car) {
        return;
    }
    DestinationArrow* current = EnsureArrow();
    if (current == nullptr) {
        return;
    }
    current->GetObject().SetActive(true);
    current->SetVisualOffset(OffsetFor(next));
}

void ArrowController::SetTarget(Engine::Transform* target, bool alwaysShow) {
    DestinationArrow* current = EnsureArrow();
    if (current == nullptr) {
        return;
    }
    if (!alwaysShow) {
        // Hide must come before SetTarget because it clears the arrow's target; the other way
        // round, the new target would be lost at once.
        current->Hide();
    }
    current->SetTarget(target, alwaysShow);
    current->Show();
}

void ArrowController::ClearTarget() {
    // Reads the reference directly instead of calling EnsureArrow, so clearing never takes an
    // arrow from the pool just to hide it.
    if (DestinationArrow* current = arrow.Get()) {
        current->Hide();
    }
}

}  // namespace MainProject
