/*
 * Ties a level pause to the panel's visibility: showing adds a pause under the panel's own
 * pointer, and hiding or destroying it removes the pause under that same pointer.
 */
#include "levelscript/hud/teams/AngryInfoPanel.h"

#include "frame/context/InGameContext.h"
#include "frame/objects/PauseController.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"

namespace MainProject::UiPart::ChangeTeamButton {
namespace {

// Looked up on every call, since the level can already be gone when the panel closes; callers must
// accept null.
PauseController* LevelPause() {
    return InGameContext::Current != nullptr ? InGameContext::Current->PauseController.Get() : nullptr;
}

}  // namespace

TOWNHOLD_COMPONENT(AngryInfoPanel);

void AngryInfoPanel::Show() {
    CanvasGroupPanel::Show();
    if (PauseController* pause = LevelPause()) {
        pause->AddPause(this);
    }
}

void AngryInfoPanel::Hide() {
    CanvasGroupPanel::Hide();
    if (PauseController* pause = LevelPause()) {
        pause->RemovePause(this);
    }
}

// Also runs for a panel that was never shown or is already hidden, so RemovePause may come without
// a pause of this panel being held.
void AngryInfoPanel::OnDestroy() {
    // A panel destroyed while open must not leave the game paused.
    if (PauseController* pause = LevelPause()) {
        pause->RemovePause(this);
    }
}

}  // namespace MainProject::UiPart::ChangeTeamButton
