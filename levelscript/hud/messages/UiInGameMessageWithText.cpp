/*
 * Writes the given string into the referenced label; with no label set, the call does nothing and
 * the message keeps its old text.
 */
#include "levelscript/hud/messages/UiInGameMessageWithText.h"

#include "platform/data/TypeRegistry.h"
#include "platform/ui/graphics/Text.h"

namespace MainProject::UiPart {

TOWNHOLD_COMPONENT(UiInGameMessageWithText);

void UiInGameMessageWithText::SetMessage(const std::string& message) {
    if (Engine::Text* label = text.Get()) {
        label->SetText(message);
    }
}

}  // namespace MainProject::UiPart
