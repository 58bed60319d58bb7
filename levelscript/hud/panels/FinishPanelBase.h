#pragma once

#include "frame/ui/CanvasGroupPanel.h"

namespace GameUI::Panels {

/// The board shown at a level's end: showing it completes the level, its next button loads the next.
class FinishPanelBase : public CanvasGroupPanel {
public:
    /// Shows the board and marks the level completed.
    void Show() override;
    /// Loads the next level; only the first call acts.
    void StartNextScene();
    bool NextLevelStarted() const { return nextLevelStarted; }

    template <class V>
    void VisitFields(V& visit) {
        CanvasGroupPanel::VisitFields(visit);
    }

private:
    bool nextLevelStarted = false;
};

}  // namespace GameUI::Panels
