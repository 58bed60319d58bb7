/*
 * Opens the upgrade panel with the blacksmith state given by the last Show that had an argument.
 * The click comes later and carries no data of its own, so the state is kept in between.
 */
#include "levelscript/hud/panels/UpgradeButton.h"

#include "frame/context/InGameContext.h"
#include "levelscript/hud/UiInGame.h"
#include "levelscript/hud/panels/UpgradePanel.h"
#include "platform/data/Methods.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"

namespace GameUI::Panels {

TOWNHOLD_COMPONENT(UpgradeButton);
TOWNHOLD_METHOD(UpgradeButton, OnClick);

void UpgradeButton::Show(bool withBlacksmith) {
    blacksmithState = withBlacksmith;
    CanvasGroupPanel::Show();
}

void UpgradeButton::OnClick() {
    MainProject::UiPart::UiInGame* hud = MainProject::InGameContext::Current != nullptr
                                             ? MainProject::InGameContext::Current->UiInGame
                                             : nullptr;
    // With no HUD in the level context, the one above this button in the hierarchy serves; if that
    // is missing too, the click does nothing.
    if (hud == nullptr) {
        hud = GetComponentInParent<MainProject::UiPart::UiInGame>(true);
    }
    if (UpgradePanel* panel = hud != nullptr ? hud->UpgradesPanel() : nullptr) {
        panel->Show(blacksmithState, true);
    }
}

}  // namespace GameUI::Panels
