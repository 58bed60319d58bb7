#pragma once

#include "frame/ui/CanvasGroupPanel.h"

namespace MainProject::UiPart::ChangeTeamButton {

/// Explains the team switch the first time the player flips it. The game stands still while it is open.
class AngryInfoPanel : public GameUI::Panels::CanvasGroupPanel {
public:
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        GameUI::Panels::CanvasGroupPanel::VisitFields(visit);
    }
};

}  // namespace MainProject::UiPart::ChangeTeamButton
