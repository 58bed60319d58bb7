/*
 * Registers a callback at launch that describes the current level's finish as a small JSON object.
 * The callback looks up the level context, finish controller and HUD afresh on each call, so it
 * keeps no state between calls.
 */
#include "frame/context/InGameContext.h"
#include "levelscript/finish/FinishControllerBase.h"
#include "levelscript/hud/UiInGame.h"
#include "levelscript/hud/panels/FinishPanelHolder.h"
#include "platform/core/LaunchHooks.h"
#include "platform/runner/RunReport.h"

namespace MainProject {
namespace {

// "finish": whether the level was finished and its board shown; null without a level.
Engine::Json FinishSection() {
    const InGameContext* context = InGameContext::Current.get();
    if (context == nullptr) {
        return Engine::Json();
    }
    const FinishControllerBase* finish = context->FinishController.Get();
    const UiPart::UiInGame* hud = context->UiInGame.Get();
    const UiPart::FinishPanelHolder* holder = hud != nullptr ? hud->FinishPanelHolder() : nullptr;
    // With a level but no finish controller or HUD the object is still returned, with false for
    // the absent part.
    return {{"finished", finish != nullptr && finish->IsFinished()},
            {"boardShown", holder != nullptr && holder->BoardShown()}};
}

void AddFinishReport() {
    Engine::RunReport::SetSection("finish", &FinishSection);
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddFinishReport);

}  // namespace MainProject
