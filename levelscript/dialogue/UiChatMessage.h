#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Text;
}

namespace MainProject::ChatPart {

/// One bubble of the conversation.
class UiChatMessage : public Engine::Component {
public:
    Engine::Ref<Engine::Text> messageText;  ///< the bubble's text

    void SetText(const std::string& text);
    /// The text shown; empty without a text element.
    std::string Text() const;

    template <class V>
    void VisitFields(V& visit) {
        visit("messageText", messageText);
    }
};

}  // namespace MainProject::ChatPart
