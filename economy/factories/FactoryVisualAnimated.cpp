/*
 * Mirrors the base class's work flag into an animator bool, and does nothing while no animator
 * resolves.
 */
#include "economy/factories/FactoryVisualAnimated.h"

#include "platform/anim/Animator.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(FactoryVisualAnimated);

void FactoryVisualAnimated::WorkImlementation() {
    if (Engine::Animator* animator = selfAnimator.Get()) {
        animator->SetBool(WORK_PARAMETER, IsWorking());
    }
}

}  // namespace MainProject
