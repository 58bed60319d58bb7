/*
 * Keeps an on/off state whose setters refresh the checkmark before listeners hear of a change; a
 * tap goes through the notifying setter.
 */
#include "platform/ui/controls/Toggle.h"

#include "platform/data/TypeRegistry.h"

namespace Engine {

TOWNHOLD_COMPONENT(Toggle);

void Toggle::SetIsOn(bool value) {
    if (value == isOn) {
        return;
    }
    SetIsOnWithoutNotify(value);
    OnValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowCheckmark();
}

// VisitFields writes isOn directly, past the setters, so the checkmark is matched here.
void Toggle::Awake() {
    ShowCheckmark();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) {
        SetIsOn(!isOn);
    }
}

void Toggle::ShowCheckmark() {
    if (Graphic* checkmark = Checkmark.Get()) {
        checkmark->SetEnabled(isOn);
    }
}

}  // namespace Engine
