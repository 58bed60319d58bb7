/*
 * Turns the player's state into one point in three steps: Current fetches the player record and
 * main camera, Of chooses a base position and velocity, and Ahead applies the shift. Nothing is
 * kept between calls, so the result follows the state at the moment of asking. Missing pieces lead
 * to a fallback instead of an error.
 */
#include "citylife/PlayerReferencePoint.h"

#include <algorithm>

#include "citylife/cars/CarObject.h"
#include "citylife/cars/ICarMoveSpeed.h"
#include "frame/context/InGameContext.h"
#include "frame/units/IUnit.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "units/control/UserUnitController.h"
#include "units/movement/IUnitMoveController.h"

namespace MainProject {

namespace {

Engine::Vector3 BodyVelocity(const UserUnitController::Data& record, const UnitPart::IUnit& unit) {
    // The car takes precedence; if it has no speed source the velocity is zero, so Ahead adds no
    // offset.
    if (record.Car != nullptr) {
        const ICarMoveSpeed* speed = record.Car->CarMoveSpeed();
        return speed != nullptr ? speed->MoveVelocity() : Engine::Vector3();
    }
    const UnitPart::IUnitMoveController* move = unit.UnitMoveController();
    return move != nullptr ? move->Velocity() : Engine::Vector3();
}

}  // namespace

Engine::Vector3 PlayerReferencePoint::Ahead(Engine::Vector3 position, Engine::Vector3 velocity,
                                            float maxOffset) {
    const float speed = velocity.Magnitude();
    // Also keeps the division below away from zero.
    if (speed <= STILL_SPEED) {
        return position;
    }
    // Dividing by speed normalises the velocity: at 5 m/s with maxOffset 40 the factor is 40 * 0.5
    // / 5 = 4, giving 20 m.
    return position + velocity * (maxOffset * std::min(speed / FULL_OFFSET_SPEED, 1.0f) / speed);
}

Engine::Vector3 PlayerReferencePoint::Of(const UserUnitController* user, const Engine::Camera* camera,
                                         float maxOffset) {
    const UnitPart::IUnit* unit = user != nullptr ? user->Current().Unit.Value() : nullptr;
    const Engine::Transform* active = unit != nullptr ? user->Current().GetActiveTransform() : nullptr;
    if (unit == nullptr || !unit->IsAlive() || active == nullptr) {
        return camera != nullptr ? camera->GetTransform().Position() : Engine::Vector3();
    }
    return Ahead(active->Position(), BodyVelocity(user->Current(), *unit), maxOffset);
}

Engine::Vector3 PlayerReferencePoint::Current(float maxOffset) {
    const InGameContext* context = InGameContext::Current.get();
    const UserUnitController* user = context != nullptr ? context->UserUnitController.Get() : nullptr;
    return Of(user, Engine::Camera::Main(), maxOffset);
}

}  // namespace MainProject
