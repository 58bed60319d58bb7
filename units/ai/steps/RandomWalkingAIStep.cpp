/*
 * Makes a unit wander by alternating timed walks in a random direction with timed stops. One end
 * time serves both phases: Update compares it with game time, and whichever phase has run out
 * draws a random length for the next. Enter must run before Update, as it fetches the steering and
 * starts the first walk.
 */
#include "units/ai/steps/RandomWalkingAIStep.h"

#include "frame/units/IUnit.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"
#include "units/ai/steps/StepTargets.h"
#include "units/movement/IUnitMoveController.h"

namespace MainProject::SimpleAI {

TOWNHOLD_REFLECTED(RandomWalkingAIStepConfig);

std::unique_ptr<SimpleAIStepBase> RandomWalkingAIStepConfig::GenerateStepImplementation() const {
    auto step = std::make_unique<RandomWalkingAIStep>();
    step->Initialize(*this);
    return step;
}

namespace {
constexpr int DIRECTIONS = 360;  // whole degrees a walk may head in
}

void RandomWalkingAIStep::Initialize(const SimpleAIStepConfigBase& config) {
    SimpleAIStepBase::Initialize(config);
    StateConfig = static_cast<const RandomWalkingAIStepConfig*>(&config);
    MoveController = Unit != nullptr ? Unit->UnitMoveController() : nullptr;
}

void RandomWalkingAIStep::Enter(SimpleAIStepBase* previousStep) {
    SimpleAIStepBase::Enter(previousStep);
    inputProvider = StepTargets::InputProviderOf(Unit);
    if (MoveController != nullptr) {
        MoveController->SetSpeedState(UnitPart::SpeedState::Normal);
    }
    // Replaces any phase and end time left from an earlier run, so each entry begins with a walk.
    StartWalk();
}

void RandomWalkingAIStep::Exit() {
    if (MoveController != nullptr) {
        MoveController->SetSpeedState(UnitPart::SpeedState::Normal);
    }
    StepTargets::Steer(inputProvider, std::nullopt);
}

void RandomWalkingAIStep::Update() {
    const float now = Engine::Time::GameTime();
    if (lastState == MovementState::Idle) {
        StepTargets::Steer(inputProvider, std::nullopt);
        // StartWalk only picks the direction; the unit sets off at the next Update.
        if (lastStateTime < now) {
            StartWalk();
        }
        return;
    }
    StepTargets::Steer(inputProvider, moveDirection);
    // Checked after steering, so the unit keeps its heading until the next Update stops it. A walk
    // begun at 10.0 with a drawn length of 3.0 ends at the first Update past 13.0.
    if (lastStateTime < now) {
        lastState = MovementState::Idle;
        lastStateTime =
            now + Engine::Random::Range(StateConfig->StayOnPlaceTime.x, StateConfig->StayOnPlaceTime.y);
    }
}

void RandomWalkingAIStep::StartWalk() {
    lastState = MovementState::Moving;
    lastStateTime = Engine::Time::GameTime() +
                    Engine::Random::Range(StateConfig->WalkingTime.x, StateConfig->WalkingTime.y);
    // A draw of 90 degrees gives a cosine of about 0 and a sine of 1, so the unit walks along
    // positive z.
    const float angle = static_cast<float>(Engine::Random::Range(0, DIRECTIONS)) * Engine::Mathf::Deg2Rad;
    moveDirection = Engine::Vector3(Engine::Mathf::Cos(angle), 0.0f, Engine::Mathf::Sin(angle));
}

}  // namespace MainProject::SimpleAI
