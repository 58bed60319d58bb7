/*
 * Keeps the field's string and the text component showing it in step; SetText raises the change
 * event only when the value differs.
 */
#include "platform/ui/controls/InputField.h"

#include "platform/data/TypeRegistry.h"

namespace Engine {

TOWNHOLD_COMPONENT(InputField);

void InputField::SetText(std::string value) {
    if (value == text) {
        return;
    }
    SetTextWithoutNotify(std::move(value));
    OnValueChanged.Invoke(text);
}

void InputField::SetTextWithoutNotify(std::string value) {
    text = std::move(value);
    ShowText();
}

void InputField::EndEdit() {
    OnEndEdit.Invoke(text);
}

void InputField::Awake() {
    ShowText();
}

void InputField::ShowText() {
    // With no text component, the string is still kept.
    if (Engine::Text* shown = TextComponent.Get()) {
        shown->SetText(text);
    }
}

}  // namespace Engine
