/*
 * Flies an object to a point or a moving target as a routine, one step per frame. Both public move
 * calls go through Begin, which cancels the flight in progress, and then start the same Fly
 * routine. Fly reads its starting pose once, blends from it along the config's curves, snaps to
 * the exact target at the end and calls back.
 */
#include "economy/currency/AnimationCurveMovement.h"

#include <algorithm>

#include "economy/currency/AnimationCurveConfig.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(AnimationCurveMovement);

void AnimationCurveMovement::MoveToPosition(Engine::Vector3 targetPosition, Engine::Quaternion targetRotation,
                                            const AnimationCurveConfig* config,
                                            OnSetTargetPosition onSetTargetPosition, std::any argument) {
    Begin();
    moveToPosition = StartRoutine(Fly(targetPosition, nullptr, targetRotation, config,
                                      std::move(onSetTargetPosition), std::move(argument)));
}

void AnimationCurveMovement::MoveToTransform(Engine::Transform& target, Engine::Quaternion targetRotation,
                                             const AnimationCurveConfig* config,
                                             OnSetTargetPosition onSetTargetPosition, std::any argument) {
    Begin();
    // The position given here is the fallback Fly uses if the target object is gone before it is
    // first read.
    moveToTransform = StartRoutine(Fly(target.Position(), &target.GetObject(), targetRotation, config,
                                       std::move(onSetTargetPosition), std::move(argument)));
}

void AnimationCurveMovement::Stop() {
    StopAllRoutines();
    isMove = false;
}

void AnimationCurveMovement::Begin() {
    StopAllRoutines();
    // The flag is still set here only if a flight was cut short, since landing and Stop both clear
    // it.
    if (isMove) {
        // The cancelled flight may have left its scale curve's value behind.
        GetTransform().SetLocalScale(Engine::Vector3::One());
    }
}

Engine::Routine AnimationCurveMovement::Fly(Engine::Vector3 targetPosition,
                                            Engine::Ref<Engine::SceneObject> targetObject,
                                            Engine::Quaternion targetRotation,
                                            const AnimationCurveConfig* config,
                                            OnSetTargetPosition onSetTargetPosition, std::any argument) {
    // Held by reference across every wait, so a config passed in must outlive the flight.
    const AnimationCurveConfig& flight = config != nullptr ? *config : AnimationCurveConfig::Default();
    Engine::Transform& transform = GetTransform();
    isMove = true;
    float time = 0;
    const Engine::Vector3 start = transform.Position();
    const Engine::Vector3 startScale = transform.LocalScale();
    const Engine::Quaternion startRotation = transform.Rotation();
    // A FlyTime of zero or less skips the loop, which also keeps it from ever being a divisor.
    while (time < flight.FlyTime) {
        if (Engine::SceneObject* target = targetObject.Get()) {
            targetPosition = target->GetTransform().Position();
        }
        // The floor bounds the flight's length: a FlyTime of 0.5 at factor 0.05 takes about 10
        // seconds of game time at most.
        const float speed = std::max(flight.SpeedCurve.Evaluate(time / flight.FlyTime), MIN_SPEED_FACTOR);
        time += Engine::Time::DeltaTime() * speed;
        // The last step can push this past 1. The path is clamped, while the lift and scale curves
        // receive the raw value. Halfway from x 0 to x 10 at equal height, the default curves give
        // x 5 and a lift of 0.5.
        const float f = time / flight.FlyTime;
        const Engine::Vector3 lift(0, flight.MoveCurve.Evaluate(f), 0);
        transform.SetPositionAndRotation(
            start + (targetPosition - start) * Engine::Mathf::Clamp01(f) + lift,
            Engine::Quaternion::Slerp(startRotation, targetRotation, flight.RotateCurve.Evaluate(f)));
        transform.SetLocalScale(startScale * flight.ScaleCurve.Evaluate(f));
        co_await Engine::WaitFrame{};
    }
    if (Engine::SceneObject* target = targetObject.Get()) {
        targetPosition = target->GetTransform().Position();
    }
    // Landing on the exact pose removes whatever lift, turn or scale the curves ended with; the
    // default move curve, for one, ends a full unit too high.
    transform.SetPositionAndRotation(targetPosition, targetRotation);
    transform.SetLocalScale(startScale);
    // Cleared before the callback, so the callback sees a mover at rest, and a flight it starts
    // does not reset the scale.
    isMove = false;
    if (onSetTargetPosition) {
        onSetTargetPosition(*this, argument);
    }
}

}  // namespace MainProject
