#pragma once

#include "platform/core/Component.h"

namespace GameUI::Panels {

/// The vocabulary every HUD panel shares, so the HUD can show and hide any panel without knowing its
/// kind. How a panel shows and hides is its own business; switching on and off is common.
class BasePanel : public Engine::Component {
public:
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Switches the panel's object on.
    virtual void Activate();
    /// Switches the panel's object off.
    virtual void Deactivate();

    template <class V>
    void VisitFields(V&) {}
};

}  // namespace GameUI::Panels
