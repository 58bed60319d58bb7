#pragma once

#include "frame/ui/CanvasGroupPanel.h"

namespace MainProject::UiPart {

/// The HUD panel of the level's active quest. For now only the panel itself; its quest view comes later.
class QuestsPanel : public GameUI::Panels::CanvasGroupPanel {
public:
    template <class V>
    void VisitFields(V& visit) {
        GameUI::Panels::CanvasGroupPanel::VisitFields(visit);
    }
};

}  // namespace MainProject::UiPart
