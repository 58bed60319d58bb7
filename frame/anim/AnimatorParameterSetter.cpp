/*
 * Copies the authored float parameters to the Animator on the same object at each enable; if a
 * name repeats, its last value stays.
 */
#include "frame/anim/AnimatorParameterSetter.h"

#include "platform/anim/Animator.h"
#include "platform/data/TypeRegistry.h"

namespace Helpers {

TOWNHOLD_COMPONENT(AnimatorParameterSetter);

void AnimatorParameterSetter::OnEnable() {
    Engine::Animator* animator = GetComponent<Engine::Animator>();
    if (animator == nullptr) {
        return;
    }
    for (const FloatParam& param : floatParams) {
        animator->SetFloat(param.ParamName, param.Value);
    }
}

}  // namespace Helpers
