/*
 * Switches scene objects off and on for the level script, through two virtual calls. The base acts
 * on the object it sits on, while the derived class leaves that one alone and walks its target
 * list.
 */
#include "levelscript/script/StageDeactivatedObjectBase.h"

#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(StageDeactivatedObjectBase);
TOWNHOLD_COMPONENT(DeactivatedObjectSpecificElements);

void StageDeactivatedObjectBase::Deactivate() {
    GetObject().SetActive(false);
}

void StageDeactivatedObjectBase::Activate() {
    GetObject().SetActive(true);
}

void DeactivatedObjectSpecificElements::Deactivate() {
    for (const Engine::Ref<Engine::SceneObject>& target : targets) {
        // An empty reference is skipped, so the remaining targets are still switched.
        if (target) {
            target->SetActive(false);
        }
    }
}

void DeactivatedObjectSpecificElements::Activate() {
    for (const Engine::Ref<Engine::SceneObject>& target : targets) {
        if (target) {
            target->SetActive(true);
        }
    }
}

}  // namespace MainProject
