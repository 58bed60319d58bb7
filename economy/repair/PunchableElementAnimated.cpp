/*
 * Adds an animator flag and extra scaling parts to the base punch. The flag goes up when a punch
 * is asked for and comes down through the base routine's completion hook, so it spans the delay
 * rather than the scale tweens. The extra parts follow the element's own life: they grow when it
 * is enabled and shrink when it is stopped.
 */
#include "economy/repair/PunchableElementAnimated.h"

#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/tween/Tweens.h"

namespace MainProject {

TOWNHOLD_COMPONENT(PunchableElementAnimated);

namespace {
constexpr const char* PUNCH_PARAMETER = "Punch";
}

void PunchableElementAnimated::OnEnable() {
    for (const Engine::Ref<Engine::SceneObject>& extra : additionalTargets) {
        if (Engine::SceneObject* object = extra.Get()) {
            Engine::Transform& part = object->GetTransform();
            // Ends a shrink still running on the part, which would otherwise work against the new
            // growth.
            Engine::Tweens::Kill(part);
            part.SetLocalScale(Engine::Vector3::Zero());
            Engine::Tweens::Scale(part, 1.0f, GROW_TIME);
        }
    }
}

void PunchableElementAnimated::DoPunch() {
    PunchableElementBase::DoPunch();
    // The base ignores asks once stopped, so no routine would come to lower the flag again.
    if (!isFinished) {
        SetPunchParameter(true);
    }
}

void PunchableElementAnimated::OnCompletePunch() {
    SetPunchParameter(false);
}

void PunchableElementAnimated::StopPunch() {
    PunchableElementBase::StopPunch();
    // The tweens may outlive the element, so the callback holds a reference it can test instead of
    // `this`.
    const Engine::Ref<Engine::SceneObject> self = &GetObject();
    for (const Engine::Ref<Engine::SceneObject>& extra : additionalTargets) {
        if (Engine::SceneObject* object = extra.Get()) {
            Engine::Transform& part = object->GetTransform();
            Engine::Tweens::Kill(part);
            // The first part to finish shrinking switches the element off; without extra parts it
            // stays on.
            Engine::Tweens::Scale(part, 0.0f, SHRINK_TIME).OnComplete([self] {
                if (Engine::SceneObject* element = self.Get()) {
                    element->SetActive(false);
                }
            });
        }
    }
}

void PunchableElementAnimated::SetPunchParameter(bool value) const {
    if (Engine::Animator* animator = punchAnimator.Get()) {
        animator->SetBool(PUNCH_PARAMETER, value);
    }
}

}  // namespace MainProject
