#pragma once

#include "frame/ui/CanvasGroupPanel.h"

namespace GameUI::Panels {

/// The HUD button that opens the upgrade panel while the player stands at the forge.
class UpgradeButton : public CanvasGroupPanel {
public:
    using CanvasGroupPanel::Show;
    /// Remembers whether the forge has its blacksmith, then shows the button.
    void Show(bool withBlacksmith);
    /// Bound to the button: opens the panel, hiding the cards of fully upgraded weapons.
    void OnClick();

    bool BlacksmithState() const { return blacksmithState; }

    template <class V>
    void VisitFields(V& visit) {
        CanvasGroupPanel::VisitFields(visit);
    }

private:
    bool blacksmithState = false;
};

}  // namespace GameUI::Panels
