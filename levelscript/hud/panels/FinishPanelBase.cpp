/*
 * Ties the end board to level progress: Show completes the current level and StartNextScene loads
 * the next. Show has to come first, because the choice of the rating prompt reads the index after
 * completion.
 */
#include "levelscript/hud/panels/FinishPanelBase.h"

#include "frame/Game.h"
#include "frame/levels/LevelsController.h"
#include "frame/levels/ProgressController.h"
#include "platform/data/Methods.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"

namespace GameUI::Panels {

TOWNHOLD_COMPONENT(FinishPanelBase);
TOWNHOLD_METHOD(FinishPanelBase, StartNextScene);

void FinishPanelBase::Show() {
    CanvasGroupPanel::Show();
    if (::Game::LevelsController != nullptr) {
        ::Game::LevelsController->CompleteCurrent();
    }
}

void FinishPanelBase::StartNextScene() {
    if (nextLevelStarted) {
        return;
    }
    // Set before the load, so a second click cannot start another one. A stored index of 1 then
    // loads without the prompt, and 2 loads with it.
    nextLevelStarted = true;
    if (::Game::LevelsController == nullptr) {
        return;
    }
    // The completion has already raised the stored index: the prompt comes from the second level's end on.
    const bool withRateUs =
        ::Game::ProgressController != nullptr && ::Game::ProgressController->CurrentLevelIndex() > 1;
    ::Game::LevelsController->LoadNext(withRateUs, true);
}

}  // namespace GameUI::Panels
