/*
 * Carries one pooled visual to a pose and later returns both to the level pool. Take and Move swap
 * the visual, then meet in StartFlight, which raises the Move state and hands the flight to the
 * mover found in Awake. Destroy, at once or through a routine, ends in ReturnToPool, which runs
 * the OnDestroyed hook, resets and pushes the carrier. Awake must run first, since Reset writes
 * back the scales it recorded.
 */
#include "economy/currency/TransportableObject.h"

#include <algorithm>
#include <cmath>

#include "economy/currency/AnimationCurveConfig.h"
#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"
#include "platform/tween/Tweens.h"

namespace MainProject {

TOWNHOLD_COMPONENT(TransportableObject);

void TransportableObject::Awake() {
    defaultScaleVisual = VisualAnchor().LocalScale();
    defaultScale = GetTransform().LocalScale();
    movable = &GetObject().GetOrAddComponent<AnimationCurveMovement>();
}

void TransportableObject::OnDestroy() {
    OnDestroyed();
}

Engine::Transform& TransportableObject::VisualAnchor() const {
    Engine::SceneObject* anchor = visual.Get();
    return anchor != nullptr ? anchor->GetTransform() : GetTransform();
}

void TransportableObject::Take(const Engine::Template* visualTemplate, Engine::Vector3 position,
                               Engine::Quaternion rotation, OnFinishMove onFinishMove, std::any argument,
                               const AnimationCurveConfig* curve) {
    ReleaseVisual();
    Engine::SceneObject* instance = InGameContext::LevelObjectsPool().Pop(visualTemplate, &VisualAnchor());
    if (instance != nullptr) {
        instance->GetTransform().SetLocalScale(Engine::Vector3::One());
    }
    // A failed pop leaves this null and the carrier flies empty.
    visualObject = instance;
    StartFlight(position, rotation, curve != nullptr ? curve : flyingCurve, std::move(onFinishMove),
                std::move(argument));
}

void TransportableObject::Move(Engine::SceneObject* newVisual, Engine::Vector3 position,
                               Engine::Quaternion rotation, OnFinishMove onFinishMove, std::any argument,
                               const AnimationCurveConfig* curve) {
    // Passing the visual already carried must not push it to the pool, or it would be pooled and
    // in flight at once.
    if (visualObject.Get() != newVisual) {
        ReleaseVisual();
    }
    if (newVisual != nullptr) {
        newVisual->GetTransform().SetParent(&VisualAnchor());
        newVisual->GetTransform().SetLocalScale(Engine::Vector3::One());
    }
    visualObject = newVisual;
    StartFlight(position, rotation, curve != nullptr ? curve : movingCurve, std::move(onFinishMove),
                std::move(argument));
}

void TransportableObject::StartFlight(Engine::Vector3 position, Engine::Quaternion rotation,
                                      const AnimationCurveConfig* curve, OnFinishMove onFinishMove,
                                      std::any argument) {
    // Listeners hear of Move before the mover gets the flight, and so before its finish callback.
    ChangeState(ObjectState::Move);
    if (AnimationCurveMovement* mover = movable.Get()) {
        mover->MoveToPosition(position, rotation, curve, std::move(onFinishMove), std::move(argument));
    }
}

void TransportableObject::Destroy(float delay, bool withScale) {
    if (!GetObject().IsActiveInHierarchy()) {
        return;  // already back in the pool
    }
    // Tested before the delay, so a scaled removal goes through the routine even with a delay of
    // 0: the anchor drops to zero, one short wait passes and the carrier is pooled.
    if (withScale) {
        StartRoutine(ScaleRoutine(VisualAnchor().LocalScale(), Engine::Vector3::Zero(), delay, true));
    } else if (delay <= 0) {
        ReturnToPool();
    } else {
        StartRoutine(DestroyAfter(delay));
    }
}

void TransportableObject::Reset() {
    ReleaseVisual();
    Engine::Transform& anchor = VisualAnchor();
    GetTransform().SetParent(nullptr);
    GetTransform().SetLocalScale(defaultScale);
    anchor.SetLocalScale(defaultScaleVisual);
    Engine::Tweens::Kill(GetTransform());
    Engine::Tweens::Kill(anchor);
    StopAllRoutines();
    if (AnimationCurveMovement* mover = movable.Get()) {
        mover->Stop();
    }
}

bool TransportableObject::IsMove() const {
    const AnimationCurveMovement* mover = movable.Get();
    return mover != nullptr && mover->IsMove();
}

void TransportableObject::ChangeState(ObjectState state) {
    if (state != currentState) {
        currentState = state;
        OnChangeState.Raise(state);
    }
}

void TransportableObject::ScaleVisual(float factor, float time, std::optional<Engine::Vector3> startScale) {
    // The target comes from the scale the anchor has now, not from the start: with a woken scale
    // of 1, a current scale of 2 and a factor of 1.5, the anchor jumps to 1 and grows to 3.
    StartRoutine(ScaleRoutine(startScale.value_or(defaultScaleVisual), VisualAnchor().LocalScale() * factor,
                              time, false));
}

void TransportableObject::SpinObject(Engine::Vector3 totalSpin, float duration) {
    StartRoutine(SpinRoutine(totalSpin, duration));
}

void TransportableObject::ReleaseVisual() {
    if (Engine::SceneObject* carried = visualObject.Get()) {
        InGameContext::LevelObjectsPool().Push(carried);
    }
    visualObject = nullptr;
}

void TransportableObject::ReturnToPool() {
    // The hook comes before Reset so an override still finds the visual carried. Reset stops every
    // routine, including one that called this, so a routine must make this call its last step.
    OnDestroyed();
    Reset();
    InGameContext::LevelObjectsPool().Push(&GetObject());
}

Engine::Routine TransportableObject::ScaleRoutine(Engine::Vector3 start, Engine::Vector3 target, float time,
                                                  bool destroy) {
    Engine::Transform& anchor = VisualAnchor();
    anchor.SetLocalScale(start);
    float t = 0;
    while (t < 1) {
        const float dt = Engine::Time::DeltaTime();
        // With a time of 0.5 and frames of 0.1 each pass adds 0.2, so the fifth reaches the
        // target. A time of 0 or less jumps to the end without dividing by it.
        t = time > 0 ? Engine::Mathf::Clamp01(t + dt / time) : 1;
        anchor.SetLocalScale(Engine::Vector3::LerpUnclamped(start, target, t));
        co_await Engine::WaitSeconds{dt};
    }
    anchor.SetLocalScale(target);
    if (destroy) {
        ReturnToPool();
    }
}

Engine::Routine TransportableObject::DestroyAfter(float delay) {
    co_await Engine::WaitSeconds{delay};
    ReturnToPool();
}

Engine::Routine TransportableObject::SpinRoutine(Engine::Vector3 totalSpin, float duration) {
    Engine::Transform& transform = GetTransform();
    const Engine::Vector3 startAngles = transform.EulerAngles();
    Engine::Vector3 spun;
    const auto advance = [](float& done, float total, float step) {
        const float next = done + step;
        // Sizes are compared so negative turns end too, and the last step snaps to the total: 90
        // in steps of 40 goes 40, 80, 90. A total of 0 is done at once.
        done = std::fabs(next) >= std::fabs(total) ? total : next;
        return done != total;
    };
    bool turning = true;
    while (turning) {
        const float share = duration > 0 ? Engine::Time::DeltaTime() / duration : 1.0f;
        turning = advance(spun.x, totalSpin.x, totalSpin.x * share);
        // The call stands left of the || so that it runs while another axis is still turning;
        // swapped, short-circuiting would hold this axis back.
        turning = advance(spun.y, totalSpin.y, totalSpin.y * share) || turning;
        turning = advance(spun.z, totalSpin.z, totalSpin.z * share) || turning;
        transform.SetEulerAngles(startAngles + spun);
        if (turning) {
            co_await Engine::WaitFrame{};
        }
    }
}

}  // namespace MainProject
