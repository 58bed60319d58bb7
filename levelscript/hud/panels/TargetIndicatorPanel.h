#pragma once

#include "frame/ui/CanvasGroupPanel.h"

namespace MainProject::UiPart {

/// The screen-edge indicator that points at an off-screen target. For now only the panel itself.
class TargetIndicatorPanel : public GameUI::Panels::CanvasGroupPanel {
public:
    template <class V>
    void VisitFields(V& visit) {
        GameUI::Panels::CanvasGroupPanel::VisitFields(visit);
    }
};

}  // namespace MainProject::UiPart
