/*
 * Carries the HUD stick to whatever the player controls. `SetInputTarget` looks up the target's
 * unit and car providers once and announces the change; `Update` then reads the stick each frame,
 * turns it into a ground direction and writes it to the providers found. While the controller is
 * inactive, `Update` writes a standstill instead. For a car, the direction also decides the gear.
 */
#include "units/control/UserInputController.h"

#include "citylife/cars/ICarInputProvider.h"
#include "frame/context/InGameContext.h"
#include "frame/helpers/MathHelper.h"
#include "levelscript/hud/UiInGame.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"
#include "units/control/Joystick.h"
#include "units/movement/IUnitInputProvider.h"

namespace MainProject {

TOWNHOLD_COMPONENT(UserInputController);

// Clears the providers' input but keeps the references, which is why it can be const.
void UserInputController::InputTargetInfo::Reset() const {
    if (UnitPart::IUnitInputProvider* unit = UnitInputProvider.Get()) {
        unit->Reset();
    }
    if (ICarInputProvider* car = CarInputProvider.Get()) {
        car->Reset();
    }
}

void UserInputController::SetInputTarget(Engine::SceneObject* target) {
    // Setting the same target again neither looks up its providers nor raises the event.
    if (target == currentInputTargetInfo.RootSceneObject.Get()) {
        return;
    }
    if (target == nullptr) {
        // The reset has to come before the record is emptied, since that drops the references to
        // the providers.
        currentInputTargetInfo.Reset();
        currentInputTargetInfo = InputTargetInfo{};
    } else {
        // The previous target keeps what it was given last: a unit getting into a car keeps walking
        // until its own logic stops it.
        currentInputTargetInfo = InputTargetInfo{target, target->GetComponent<UnitPart::IUnitInputProvider>(),
                                                 target->GetComponent<ICarInputProvider>()};
    }
    // Listeners get a copy, so one that changes the target from its handler doesn't alter the
    // record the others are reading.
    const InputTargetInfo raised = currentInputTargetInfo;
    OnChange.Raise(raised);
}

std::optional<Engine::Vector3> UserInputController::ToMoveDirection(Engine::Vector2 stick) {
    // The length rather than its square, so a stick of exactly 0.1 stays below the threshold after
    // float rounding.
    if (stick.Magnitude() > MIN_STICK_LENGTH) {
        // The length is kept, so a light push stays light: (0.3, 0.4) becomes (0.3, 0, 0.4), while
        // (0.05, 0.05), about 0.07 long, gives none.
        return Engine::Vector3{stick.x, 0.0f, stick.y};
    }
    return std::nullopt;
}

bool UserInputController::IsBackwardDirection(Engine::Vector3 carForward, Engine::Vector3 direction) {
    const float carAngle = Helpers::MathHelper::Get360Angle(Helpers::MathHelper::Plane(carForward));
    const float directionAngle = Helpers::MathHelper::Get360Angle(direction);
    // No wrap-around is needed, because the sector from 150 to 210 is symmetric about 180. A car
    // at 350 and a stick at 170 differ by 180, which is backward; 350 and 10 differ by 340, which
    // is not, though they are just 20 apart.
    const float difference = Engine::Mathf::Abs(directionAngle - carAngle);
    return difference > HALF_CIRCLE - BACKWARD_ANGLE && difference < HALF_CIRCLE + BACKWARD_ANGLE;
}

std::optional<Engine::Vector3> UserInputController::MoveDirection() {
    const InGameContext* context = InGameContext::Current.get();
    const Joystick* stick =
        context != nullptr && context->UiInGame != nullptr ? context->UiInGame->Joystick() : nullptr;
    joystickDirection = stick != nullptr ? stick->Direction() : Engine::Vector2::Zero();
    return ToMoveDirection(joystickDirection);
}

void UserInputController::Update() {
    UnitPart::IUnitInputProvider* unit = currentInputTargetInfo.UnitInputProvider.Get();
    ICarInputProvider* car = currentInputTargetInfo.CarInputProvider.Get();
    if (!IsActive) {
        if (unit != nullptr) {
            // Written on every inactive frame, so the unit doesn't go on with the last direction
            // it was given.
            unit->SetCurrentMoveDirection(std::nullopt);
        }
        if (car != nullptr) {
            // Steering is left where it was.
            car->SetIsBreaking(true);
            car->SetTransmissionState(TransmissionState::Neutral);
            car->SetMotorValue(0.0f);
        }
        return;
    }
    if (unit != nullptr) {
        unit->SetCurrentMoveDirection(MoveDirection());
    }
    if (car != nullptr) {
        ApplyToCar(*car, MoveDirection());
    }
}

void UserInputController::ApplyToCar(ICarInputProvider& car, std::optional<Engine::Vector3> direction) const {
    car.SetIsBreaking(!direction.has_value());
    if (!direction) {
        // Neutral also reopens the gear choice for `OnStartMove`: letting go of the stick is what
        // allows another gear there.
        car.SetTransmissionState(TransmissionState::Neutral);
        car.SetSteerValue(0.0f);
        car.SetMotorValue(0.0f);
        return;
    }
    // With the car in Drive and the stick swung behind it, `Always` shifts to Reverse, while
    // `OnStartMove` stays in Drive until the stick is released.
    const bool chooseGear = ReverseCarInputMode == MainProject::ReverseCarInputMode::Always ||
                            car.TransmissionState() == TransmissionState::Neutral;
    if (chooseGear) {
        const bool backward = IsBackwardDirection(car.CarTransform().Forward(), *direction);
        car.SetTransmissionState(backward ? TransmissionState::Reverse : TransmissionState::Drive);
    }
    // Both values are passed in world axes, whatever the heading or gear: a stick of (0.6, -0.8)
    // gives steer 0.6 and motor -0.8.
    car.SetSteerValue(direction->x);
    car.SetMotorValue(direction->z);
}

}  // namespace MainProject
