#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/graphics/Text.h"

namespace Engine {

/// A line of text the player (or the game, typing for them) fills in. Its text component, when set, shows
/// the current text.
class InputField : public Selectable {
public:
    Ref<Engine::Text> TextComponent;             ///< where the text is shown; may be empty
    UiEvent<const std::string&> OnValueChanged;  ///< raised with the new text after every change
    UiEvent<const std::string&> OnEndEdit;       ///< raised when editing ends

    const std::string& GetText() const { return text; }
    /// Raises `OnValueChanged` when the text changes.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    /// Ends editing: raises `OnEndEdit` with the text.
    void EndEdit();

    template <class V>
    void VisitFields(V& visit) {
        Selectable::VisitFields(visit);
        visit("Text", text);
        visit("TextComponent", TextComponent);
    }

    void Awake() override;

private:
    void ShowText();

    std::string text;
};

}  // namespace Engine
