#pragma once

#include "frame/ui/CanvasGroupPanel.h"

namespace GameUI::Panels {

/// The HUD button that opens the upgrade panel at the forge. For now only the panel itself.
class UpgradeButton : public CanvasGroupPanel {
public:
    template <class V>
    void VisitFields(V& visit) {
        CanvasGroupPanel::VisitFields(visit);
    }
};

}  // namespace GameUI::Panels
