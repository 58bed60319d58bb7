/*
 * Collects the parts of the HUD once and puts them in their starting state. `Initialize` registers
 * the root with the no-ads window, looks the parts up among its children, keeps them in the
 * references that the getters read, and then hides the panels that must not show at first. `Awake`
 * goes through the same method, and a flag turns the later call into a no-op. Until the first call
 * has run, the getters of the looked-up parts return null.
 */
#include "levelscript/hud/UiInGame.h"

#include "frame/ads/NoAdsWindow.h"
#include "levelscript/hud/HealthBarPanel.h"
#include "levelscript/hud/RequiredLevelPanel.h"
#include "levelscript/hud/UiInteraction.h"
#include "levelscript/hud/messages/UiInGameMessagesPanel.h"
#include "levelscript/hud/panels/CarUIController.h"
#include "levelscript/hud/panels/DebugPanel.h"
#include "levelscript/hud/panels/FingerPanel.h"
#include "levelscript/hud/panels/FinishPanelHolder.h"
#include "levelscript/hud/panels/QuestsPanel.h"
#include "levelscript/hud/panels/TargetIndicatorPanel.h"
#include "levelscript/hud/panels/UpgradeButton.h"
#include "levelscript/hud/panels/UpgradePanel.h"
#include "platform/core/Log.h"
#include "platform/data/TypeRegistry.h"
#include "units/control/Joystick.h"

namespace MainProject::UiPart {

TOWNHOLD_COMPONENT(UiInGame);

void UiInGame::Awake() {
    Initialize();
}

void UiInGame::Initialize() {
    if (initialized) {
        return;
    }
    // Set before any other work, so a call that comes back here during the steps below returns at
    // once instead of repeating them.
    initialized = true;
    // The advertisement service in frame/ cannot see the HUD; it asks the root that registered.
    Shared::NoAdsWindow::SetHud(
        *this, [](Engine::Component& hud) { static_cast<UiInGame&>(hud).ShowNoAdsWindow(); });

    // The lookups include inactive objects because they are not repeated: a panel that is switched
    // off at this moment would otherwise stay null for good.
    joystick = GetComponentInChildren<MainProject::Joystick>(true);
    uiInteraction = GetComponentInChildren<UiPart::UiInteraction>(true);
    questsPanel = GetComponentInChildren<UiPart::QuestsPanel>(true);
    finishPanelHolder = GetComponentInChildren<UiPart::FinishPanelHolder>(true);
    debugPanel = GetComponentInChildren<GameUI::DebugPanel>(true);
    carUI = GetComponentInChildren<CarUIController>(true);
    targetIndicatorPanel = GetComponentInChildren<UiPart::TargetIndicatorPanel>(true);
    fingerPanel = GetComponentInChildren<UiPart::FingerPanel>(true);
    uiInGameMessagesPanel = GetComponentInChildren<UiPart::UiInGameMessagesPanel>(true);
    healthBarPanel = GetComponentInChildren<UiPart::HealthBarPanel>(true);

    // These start hidden; the indicator hides its own way, the others just switch off transparent.
    if (UiPart::TargetIndicatorPanel* indicator = targetIndicatorPanel.Get()) {
        indicator->Deactivate();
    }
    if (UiPart::FingerPanel* finger = fingerPanel.Get()) {
        // Naming the base class turns off virtual dispatch, so a `Deactivate` of the panel's own
        // class is not run. The same holds for the two calls below.
        finger->GameUI::Panels::CanvasGroupPanel::Deactivate();
    }
    // This panel and the button below are not among the lookups above: they are set on the
    // component through `VisitFields`, and either may be empty.
    if (GameUI::Panels::UpgradePanel* upgrades = upgradePanel.Get()) {
        upgrades->GameUI::Panels::CanvasGroupPanel::Deactivate();
    }
    if (GameUI::Panels::UpgradeButton* button = UpgradeButton.Get()) {
        button->GameUI::Panels::CanvasGroupPanel::Deactivate();
    }
}

// Does nothing when the HUD has no holder, and equally when it is called before `Initialize` has
// looked for one.
void UiInGame::ShowFinish() {
    if (UiPart::FinishPanelHolder* holder = finishPanelHolder.Get()) {
        holder->ShowFinish();
    }
}

// Reached through the function registered in `Initialize`. Its cast back to `UiInGame` holds
// because the same call registers `*this` as the component.
void UiInGame::ShowNoAdsWindow() {
    Engine::Log::Error("UiInGame: the no-ads window is not implemented yet!");
}

}  // namespace MainProject::UiPart
