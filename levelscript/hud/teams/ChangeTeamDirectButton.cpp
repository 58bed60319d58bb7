/*
 * Passes a press on to the main team switch as a fixed relation, and shows whether that relation
 * currently holds.
 */
#include "levelscript/hud/teams/ChangeTeamDirectButton.h"

#include "levelscript/hud/teams/ChangeTeamsButton.h"
#include "platform/data/Methods.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/graphics/Image.h"

namespace GameUI::Panels {

TOWNHOLD_COMPONENT(ChangeTeamDirectButton);
TOWNHOLD_METHOD(ChangeTeamDirectButton, SetCustomMood);

void ChangeTeamDirectButton::Initialize(ChangeTeamsButton* button) {
    teamButton = button;
}

// Does not relight the button itself; the main switch calls Refresh once it sees the relation
// change. Before Initialize a press does nothing.
void ChangeTeamDirectButton::SetCustomMood() {
    if (ChangeTeamsButton* button = teamButton.Get()) {
        button->ForceChangeTeam(activeOnAllies);
    }
}

void ChangeTeamDirectButton::Refresh(bool isAlly) {
    Engine::Image* image = selfImage.Get();
    if (image == nullptr) {
        return;
    }
    // Equality covers both kinds of button: one with activeOnAllies false is lit when isAlly is
    // false.
    const bool lit = isAlly == activeOnAllies;
    image->Sprite = lit ? activeSprite : inActiveSprite;
    image->Color = lit ? Engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : inactiveColor;
}

}  // namespace GameUI::Panels
