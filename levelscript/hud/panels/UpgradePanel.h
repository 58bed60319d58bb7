#pragma once

#include "frame/ui/CanvasGroupPanel.h"

namespace GameUI::Panels {

/// The forge's weapon upgrade panel. For now only the panel itself; its cards come later.
class UpgradePanel : public CanvasGroupPanel {
public:
    template <class V>
    void VisitFields(V& visit) {
        CanvasGroupPanel::VisitFields(visit);
    }
};

}  // namespace GameUI::Panels
