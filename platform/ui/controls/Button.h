#pragma once

#include <vector>

#include "platform/data/Methods.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/controls/Selectable.h"

namespace Engine {

/// A control that does something when tapped: a down and an up on it (or on the graphics below it that
/// take no touches of their own). The authored calls run first, then the listeners added in code.
class Button : public Selectable, public IPointerClickHandler {
public:
    std::vector<MethodCall> OnClickCalls;  ///< authored calls, in order
    UiEvent<> OnClick;                     ///< listeners added in code

    template <class V>
    void VisitFields(V& visit) {
        Selectable::VisitFields(visit);
        visit("OnClickCalls", OnClickCalls);
    }

    /// Clicks it as the player would; nothing when it is not interactable.
    void Press();

    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace Engine
