#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/graphics/Graphic.h"

namespace Engine {

/// An on/off switch; a tap flips it. Its checkmark graphic, when set, is enabled exactly while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> Checkmark;        ///< shown while on; may be empty
    UiEvent<bool> OnValueChanged;  ///< raised with the new value after every change

    bool IsOn() const { return isOn; }
    /// Raises `OnValueChanged` when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    template <class V>
    void VisitFields(V& visit) {
        Selectable::VisitFields(visit);
        visit("IsOn", isOn);
        visit("Checkmark", Checkmark);
    }

    void Awake() override;
    void OnPointerClick(PointerEventData& data) override;

private:
    void ShowCheckmark();

    bool isOn = false;
};

}  // namespace Engine
