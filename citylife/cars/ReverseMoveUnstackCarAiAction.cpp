/*
 * Backs a car out at an angle as a coroutine. Each run fixes its start position, earliest end
 * time, side and steering strength first, then keeps writing input until the car is both late
 * enough and far enough away. `steeringValue` and `lastEnterStageTime` outlive the run, which lets
 * a quick retry build on the one before.
 */
#include "citylife/cars/ReverseMoveUnstackCarAiAction.h"

#include "citylife/ai/Estimation.h"
#include "citylife/cars/ICar.h"
#include "citylife/cars/ICarInputProvider.h"
#include "frame/steps/AiWaitForSeconds.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(ReverseMoveUnstackCarAiActionConfig);

std::unique_ptr<AiAction> ReverseMoveUnstackCarAiActionConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<ReverseMoveUnstackCarAiAction>(target, *this);
}

StepSequence ReverseMoveUnstackCarAiAction::Implementation() {
    ICarInputProvider* input = InputProvider();
    if (Car() == nullptr || input == nullptr) {
        co_return;
    }
    const Engine::Transform& selfTransform = Car()->transform();
    const float now = Engine::Time::GameTime();
    startPosition = selfTransform.Position();
    input->SetTransmissionState(TransmissionState::Reverse);
    timeToExit = now + Config().MinTimeToExit;
    // A car stuck again soon after backing out steers harder, to get round what holds it.
    steeringValue = now - lastEnterStageTime > STEERING_RESET_TIME ? Config().SteearingValue
                                                                   : steeringValue + Config().SteearingValue;
    // Stored after the comparison above, which needs the previous start. With the defaults, runs
    // at 20, 25 and 40 s steer with 0.2, 0.4 and 0.2 again.
    lastEnterStageTime = now;
    reverseRight = Engine::Random::Range(0, 100) > 50;
    for (;;) {
        const float side = reverseRight ? -steeringValue : steeringValue;
        // One part backward plus `side` sideways: 0.2 points about 11 degrees off straight back,
        // 0.4 about 22.
        const Engine::Vector3 wanted = (selfTransform.Right() * side - selfTransform.Forward()).Normalized();
        input->SetMotorValue(wanted.z);
        input->SetSteerValue(wanted.x);
        // Both conditions must hold, so a car still held in place goes on reversing after its time
        // is up.
        if (Engine::Time::GameTime() > timeToExit &&
            Engine::Vector3::Distance(selfTransform.Position(), startPosition) > Config().MinRangeToExit) {
            input->SetTransmissionState(TransmissionState::Drive);
            co_return;
        }
        co_yield AiWaitForSeconds(Config().CarMovementDelay);
    }
}

}  // namespace MainProject
