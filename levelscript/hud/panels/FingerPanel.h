#pragma once

#include "frame/ui/CanvasGroupPanel.h"

namespace MainProject::UiPart {

/// The tutorial finger. For now only the panel itself.
class FingerPanel : public GameUI::Panels::CanvasGroupPanel {
public:
    template <class V>
    void VisitFields(V& visit) {
        GameUI::Panels::CanvasGroupPanel::VisitFields(visit);
    }
};

}  // namespace MainProject::UiPart
