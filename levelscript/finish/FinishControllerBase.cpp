/*
 * Ends a level once: the first call marks it finished, starts the wait for the board and plays the
 * cutscene, and later calls return false. The board and the cutscene run independently, so a
 * missing cutscene does not keep the board away.
 */
#include "levelscript/finish/FinishControllerBase.h"

#include "frame/context/InGameContext.h"
#include "frame/units/IUnit.h"
#include "levelscript/finish/FinishTimeline.h"
#include "levelscript/hud/UiInGame.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Methods.h"
#include "platform/data/TypeRegistry.h"
#include "units/control/UserUnitController.h"

namespace MainProject {

TOWNHOLD_COMPONENT(FinishControllerBase);
// Cutscene markers and animation events end a level through this.
TOWNHOLD_METHOD(FinishControllerBase, FinishGame);

bool FinishControllerBase::FinishGame() {
    if (isFinished) {
        return false;
    }
    // Set before anything starts, so that a cutscene marker calling this method again gets false
    // instead of a second finish.
    isFinished = true;
    // The board follows real time so that a pause during the finish cannot hold the level's end.
    if (GetObject().IsActiveInHierarchy()) {
        StartRoutine(ShowBoardLater());
    } else {
        Engine::Log::Error("[FinishControllerBase] The finish is switched off: the board cannot show");
    }
    PlayFinishTimeline();
    return true;
}

Engine::Routine FinishControllerBase::ShowBoardLater() {
    co_await Engine::WaitRealSeconds{finishBoardDelay};
    // The context is looked up after the wait, not before, since the level may have changed
    // meanwhile; without a context or HUD no board shows.
    const InGameContext* context = InGameContext::Current.get();
    if (UiPart::UiInGame* hud = context != nullptr ? context->UiInGame.Get() : nullptr) {
        hud->ShowFinish();
    }
}

void FinishControllerBase::PlayFinishTimeline() {
    if (!finishTimelineTemplate) {
        return;
    }
    const InGameContext* context = InGameContext::Current.get();
    // The cutscene is played around the unit the user controls at this moment; with no controller
    // or no unit it is skipped before anything is instantiated.
    const UserUnitController* user = context != nullptr ? context->UserUnitController.Get() : nullptr;
    UnitPart::IUnit* unit = user != nullptr ? user->Current().Unit.Value() : nullptr;
    if (unit == nullptr) {
        return;
    }
    if (FinishTimeline* finish = Engine::Instantiate(finishTimelineTemplate)) {
        finish->Play(*unit);
    }
}

}  // namespace MainProject
