/*
 * Passes a bubble's text through to its text element; without that element, setting does nothing
 * and reading gives an empty string.
 */
#include "levelscript/dialogue/UiChatMessage.h"

#include "platform/data/TypeRegistry.h"
#include "platform/ui/graphics/Text.h"

namespace MainProject::ChatPart {

TOWNHOLD_COMPONENT(UiChatMessage);

void UiChatMessage::SetText(const std::string& text) {
    if (messageText) {
        messageText->SetText(text);
    }
}

std::string UiChatMessage::Text() const {
    return messageText ? messageText->GetText() : std::string();
}

}  // namespace MainProject::ChatPart
