/*
 * Forwards a finish request to the level's finish controller, and does nothing when none is found.
 */
#include "levelscript/actions/LevelFinish.h"

#include "frame/context/InGameContext.h"
#include "levelscript/finish/FinishControllerBase.h"
#include "platform/core/Find.h"

namespace MainProject {

void LevelFinish::FinishGame() {
    // The scene search runs only without a context; a context with an empty controller reference
    // does not fall back to it.
    FinishControllerBase* finish = InGameContext::Current != nullptr
                                       ? InGameContext::Current->FinishController.Get()
                                       : Engine::Find::FirstObjectOfType<FinishControllerBase>();
    if (finish != nullptr) {
        finish->FinishGame();
    }
}

}  // namespace MainProject
