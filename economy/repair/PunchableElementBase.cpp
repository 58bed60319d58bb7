/*
 * Runs a delayed scale punch as one routine per element. An ask marks a punch as pending and
 * starts the routine unless it is already waiting; after the delay the routine starts the tweens,
 * clears its handle and calls the completion hook. Stopping cancels the routine and sets a flag
 * that turns down later asks.
 */
#include "economy/repair/PunchableElementBase.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/tween/Tweens.h"

namespace MainProject {

TOWNHOLD_COMPONENT(PunchableElementBase);

Engine::Transform& PunchableElementBase::Target() const {
    Engine::SceneObject* object = target.Get();
    return object != nullptr ? object->GetTransform() : GetTransform();
}

void PunchableElementBase::DoPunch() {
    if (isFinished) {
        return;
    }
    // Asks made while a punch waits to start merge into it.
    punchCount = 1;
    if (!punchRoutine.IsRunning()) {
        punchRoutine = StartRoutine(PunchRoutine());
    }
}

Engine::Routine PunchableElementBase::PunchRoutine() {
    co_await Engine::WaitSeconds{punchDelay};
    if (punchCount > 0 && !isFinished) {
        punchCount = 0;
        Engine::Transform& punched = Target();
        Engine::Transform* back = &punched;
        // Each half lasts the full `punchTime`: with the defaults, 0.3 s of delay, 0.5 s up to 1.1
        // and 0.5 s back, 1.3 s in all.
        const float half = punchTime;
        const Engine::Ease ease = outEase;
        punched.SetLocalScale(Engine::Vector3::One());
        Engine::Tweens::Scale(punched, targetScale, half).SetEase(inEase).OnComplete([back, half, ease] {
            Engine::Tweens::Scale(*back, 1.0f, half).SetEase(ease);
        });
    }
    // Cleared before the hook, so an override that asks for another punch doesn't find this run's
    // handle.
    punchRoutine = {};
    OnCompletePunch();
}

void PunchableElementBase::StopPunch() {
    StopAllRoutines();
    punchRoutine = {};
    punchCount = 0;
    isFinished = true;
    Engine::Transform& punched = Target();
    // Ends a punch in progress, so that only the settling tween drives the scale.
    Engine::Tweens::Kill(punched);
    Engine::Tweens::Scale(punched, 1.0f, STOP_TIME);
}

}  // namespace MainProject
