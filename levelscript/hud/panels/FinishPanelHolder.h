#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/Template.h"

namespace GameUI::Panels {
class FinishPanelBase;
}
namespace Shared::Helpers::UI {
class PanelHider;
}

namespace MainProject::UiPart {

/// Holds the level's finish board below the HUD root: the finish's own board, else the HUD's default,
/// made hidden when the HUD wakes and shown once by the finish.
class FinishPanelHolder : public Engine::Component {
public:
    void Awake() override;
    /// Fills and shows the board, and hides the panels listed to make room for it.
    void ShowFinish();

    GameUI::Panels::FinishPanelBase* CurrentFinishPanel() const { return currentFinishPanel.Get(); }
    /// The board was shown (and the level thereby completed).
    bool BoardShown() const { return boardShown; }

    template <class V>
    void VisitFields(V& visit) {
        visit("defaultFinishPanelTemplate", defaultFinishPanelTemplate);
        visit("hideOnFinish", hideOnFinish);
    }

private:
    Engine::TemplateRef<GameUI::Panels::FinishPanelBase> defaultFinishPanelTemplate;
    std::vector<Engine::Ref<Shared::Helpers::UI::PanelHider>> hideOnFinish;
    Engine::Ref<GameUI::Panels::FinishPanelBase> currentFinishPanel;
    bool boardShown = false;
};

}  // namespace MainProject::UiPart
