/*
 * Turns a wanted world heading into a steering angle, one step at a time. MovementUpdate filters
 * out neutral gear and empty input, then stores the flat forward and the wanted angle;
 * MovementCommonLogic works from those fields, so they must be set first. The derived kind does
 * the actual driving in the Proceed hooks.
 */
#include "citylife/cars/BaseVehicleController.h"

#include <cmath>
#include <limits>
#include <string>

#include "frame/helpers/MathHelper.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace MainProject {

void BaseVehicleController::MovementUpdate(ICarInputProvider& input) {
    transmissionState = input.TransmissionState();
    if (transmissionState == MainProject::TransmissionState::Neutral) {
        ProceedNoMovementLogic();
        return;
    }
    // The smallest positive float, so there is no dead zone: practically any non-zero stick value
    // counts as a heading.
    constexpr float EPSILON = std::numeric_limits<float>::denorm_min();
    if (std::fabs(input.MotorValue()) <= EPSILON && std::fabs(input.SteerValue()) <= EPSILON) {
        ProceedNoMovementLogic();
        return;
    }
    forward = input.CarTransform().Forward();
    forward.y = 0.0f;
    inputForward = Engine::Vector3{input.SteerValue(), 0.0f, input.MotorValue()};
    estimatedAngle = Helpers::MathHelper::Get360Angle(inputForward);
    switch (transmissionState) {
        case MainProject::TransmissionState::Drive:
            MovementCommonLogic(true);
            return;
        case MainProject::TransmissionState::Reverse:
            MovementCommonLogic(false);
            ProceedBreakingLogic();
            return;
        default:
            Engine::Log::Error("Strange transmission state = " +
                               std::to_string(static_cast<int>(transmissionState)));
            ProceedNoMovementLogic();
            return;
    }
}

void BaseVehicleController::MovementCommonLogic(bool moveForward) {
    if (!moveForward) {
        forward = -forward;
    }
    currentAngle = Helpers::MathHelper::Get360Angle(forward);
    float difference = estimatedAngle - currentAngle;
    // Takes the short way round: wanted 350 and current 10 differ by 340, which becomes -20;
    // wanted 10 and current 350 give -340, which becomes 20.
    if (std::fabs(difference) > 180.0f) {
        difference = difference > 0.0f ? -(360.0f - std::fabs(difference)) : 360.0f - std::fabs(difference);
    }
    anglesDifference = difference;
    const float lock = vehicleData.MaxSteeringAngle;
    ProceedMovementWithAngle(difference < -lock ? -lock : (difference > lock ? lock : difference),
                             moveForward);
}

}  // namespace MainProject
