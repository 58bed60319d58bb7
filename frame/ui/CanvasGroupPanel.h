#pragma once

#include "frame/ui/BasePanel.h"
#include "platform/core/Ref.h"

namespace Engine {
class CanvasGroup;
}

namespace Shared::Helpers::UI {
class PanelHider;
}

namespace GameUI::Panels {

/// A panel that fades its canvas group in and out. With a `PanelHider` on its object the hider does the
/// fading (on game time) and the panel is one of its owners; without one the panel tweens the alpha
/// itself on real time, so menus opened during a pause still fade.
class CanvasGroupPanel : public BasePanel {
public:
    /// Switches the panel on, then fades it in.
    void Show() override;
    /// Fades the panel out; without a hider it is switched off once transparent.
    void Hide() override;
    /// Switches the panel off and makes it transparent at once.
    void Deactivate() override;

    /// Caches the hider (and the group when none was authored). Kinds that override it call this first.
    void Awake() override;

    template <class V>
    void VisitFields(V& visit) {
        BasePanel::VisitFields(visit);
        visit("selfCanvas", selfCanvas);
        visit("appearingTime", appearingTime);
    }

protected:
    /// Zero (or less) shows and hides at once.
    bool IsInstant() const;

    Engine::Ref<Engine::CanvasGroup> selfCanvas;  ///< the group faded; the object's own when left empty
    float appearingTime = 0.5f;  ///< seconds of a full fade from transparent to opaque or back, >= 0

private:
    Engine::Ref<Shared::Helpers::UI::PanelHider> panelHider;  ///< the hider on the same object, or empty
};

}  // namespace GameUI::Panels
