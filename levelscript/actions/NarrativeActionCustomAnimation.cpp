/*
 * Starts a routine at each stage start that waits two frames, then goes through the authored
 * entries once in list order.
 */
#include "levelscript/actions/NarrativeActionCustomAnimation.h"

#include "platform/anim/AnimationClip.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "units/animation/AnimationControllerBase.h"

namespace MainProject {

TOWNHOLD_COMPONENT(NarrativeActionCustomAnimation);

void NarrativeActionCustomAnimation::OnStartStage() {
    // On an inactive object this start is skipped, not postponed: no clip plays until the stage
    // starts again.
    if (GetObject().IsActiveInHierarchy()) {
        StartRoutine(PlayRoutine());
    }
}

Engine::Routine NarrativeActionCustomAnimation::PlayRoutine() {
    co_await Engine::WaitFrame{};
    co_await Engine::WaitFrame{};
    for (const AnimatedObject& entry : objects) {
        UnitPart::AnimationControllerBase* animation = entry.Animation.Get();
        // An empty animation reference skips only its own entry.
        if (animation == nullptr) {
            continue;
        }
        if (entry.Clip != nullptr) {
            animation->PlayCustomClip(entry.Clip, entry.Immediatelly);
        } else {
            animation->StopCustomClip();
        }
    }
}

}  // namespace MainProject
