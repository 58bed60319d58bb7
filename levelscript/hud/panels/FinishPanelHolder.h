#pragma once

#include "platform/core/Component.h"

namespace MainProject::UiPart {

/// Holds the level's finish board below the HUD root. For now it shows nothing.
class FinishPanelHolder : public Engine::Component {
public:
    /// Shows the finish board; nothing yet.
    void ShowFinish();

    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject::UiPart
