#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace MainProject {
class Joystick;
}

namespace GameUI {
class DebugPanel;
namespace Panels {
class UpgradeButton;
class UpgradePanel;
}  // namespace Panels
}  // namespace GameUI

namespace MainProject::UiPart {

class CarUIController;
class FingerPanel;
class FinishPanelHolder;
class HealthBarPanel;
class QuestsPanel;
class RequiredLevelPanel;
class TargetIndicatorPanel;
class UiInGameMessagesPanel;
class UiInteraction;

/// The level's HUD root. Every in-game level scene holds one; the level context finds it and lets it
/// find its panels, and every part of the game reaches the HUD's parts through it.
class UiInGame : public Engine::Component {
public:
    /// Finds the HUD's parts below it (inactive ones included) and hides the panels that start hidden.
    /// Runs once: from the level context when it finds the root, or when the root wakes, whichever is first.
    void Initialize();
    bool IsInitialized() const { return initialized; }

    void Awake() override;

    /// Shows the finish board.
    void ShowFinish();
    /// Asked for when a rewarded video is not available; there is no such window, so it only logs.
    void ShowNoAdsWindow();

    // The parts found by `Initialize`; null when the HUD has none of that kind.
    MainProject::Joystick* Joystick() const { return joystick.Get(); }
    UiPart::UiInteraction* UiInteraction() const { return uiInteraction.Get(); }
    UiPart::QuestsPanel* QuestsPanel() const { return questsPanel.Get(); }
    UiPart::FinishPanelHolder* FinishPanelHolder() const { return finishPanelHolder.Get(); }
    GameUI::DebugPanel* DebugPanel() const { return debugPanel.Get(); }
    CarUIController* CarUI() const { return carUI.Get(); }
    UiPart::TargetIndicatorPanel* TargetIndicatorPanel() const { return targetIndicatorPanel.Get(); }
    UiPart::FingerPanel* FingerPanel() const { return fingerPanel.Get(); }
    UiPart::UiInGameMessagesPanel* UiInGameMessagesPanel() const { return uiInGameMessagesPanel.Get(); }
    UiPart::HealthBarPanel* HealthBarPanel() const { return healthBarPanel.Get(); }

    // Parts set on the component.
    UiPart::RequiredLevelPanel* RequiredLevelPanel() const { return requiredLevelPanel.Get(); }
    GameUI::Panels::UpgradePanel* UpgradesPanel() const { return upgradePanel.Get(); }
    Engine::Ref<GameUI::Panels::UpgradeButton> UpgradeButton;  ///< the forge's upgrade button; may be empty

    template <class V>
    void VisitFields(V& visit) {
        visit("requiredLevelPanel", requiredLevelPanel);
        visit("upgradePanel", upgradePanel);
        visit("UpgradeButton", UpgradeButton);
    }

private:
    bool initialized = false;
    Engine::Ref<UiPart::RequiredLevelPanel> requiredLevelPanel;
    Engine::Ref<GameUI::Panels::UpgradePanel> upgradePanel;

    Engine::Ref<MainProject::Joystick> joystick;
    Engine::Ref<UiPart::UiInteraction> uiInteraction;
    Engine::Ref<UiPart::QuestsPanel> questsPanel;
    Engine::Ref<UiPart::FinishPanelHolder> finishPanelHolder;
    Engine::Ref<GameUI::DebugPanel> debugPanel;
    Engine::Ref<CarUIController> carUI;
    Engine::Ref<UiPart::TargetIndicatorPanel> targetIndicatorPanel;
    Engine::Ref<UiPart::FingerPanel> fingerPanel;
    Engine::Ref<UiPart::UiInGameMessagesPanel> uiInGameMessagesPanel;
    Engine::Ref<UiPart::HealthBarPanel> healthBarPanel;
};

}  // namespace MainProject::UiPart
