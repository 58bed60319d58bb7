/*
 * Shows one reply and reports a click on it. Awake hooks the button on the same object, Init
 * supplies the link, the texts and the callback, and a click hands over the choice itself, so one
 * callback can serve several choices.
 */
#include "levelscript/dialogue/UiChatChoice.h"

#include <utility>

#include "platform/data/TypeRegistry.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Text.h"

namespace MainProject::ChatPart {

TOWNHOLD_COMPONENT(UiChatChoice);

void UiChatChoice::Init(NodeLinkData link, const std::string& text,
                        std::function<void(UiChatChoice*)> callback, std::optional<int> counter) {
    nodeLinkData = std::move(link);
    if (messageText) {
        messageText->SetText(text);
    }
    if (counterText) {
        // Without a counter the text is emptied, so no earlier number stays visible.
        counterText->SetText(counter ? std::to_string(*counter) : std::string());
    }
    callBack = std::move(callback);
}

std::string UiChatChoice::MessageText() const {
    return messageText ? messageText->GetText() : std::string();
}

void UiChatChoice::OnClickButton() {
    // A click before Init, or with an empty callback, does nothing.
    if (callBack) {
        callBack(this);
    }
}

void UiChatChoice::Awake() {
    if (auto* button = GetComponent<Engine::Button>()) {
        button->OnClick.AddListener(this, [this] { OnClickButton(); });
    }
}

}  // namespace MainProject::ChatPart
