#pragma once

#include <functional>
#include <optional>
#include <string>

#include "levelscript/dialogue/DialogueConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Text;
}

namespace MainProject::ChatPart {

/// A reply button: the reply's text, its number, and the link the reply follows.
class UiChatChoice : public Engine::Component {
public:
    Engine::Ref<Engine::Text> messageText;  ///< the reply
    Engine::Ref<Engine::Text> counterText;  ///< its number, "1", "2", ...

    /// Stores the link and the callback and shows the text and the counter (empty without one).
    void Init(NodeLinkData link, const std::string& text, std::function<void(UiChatChoice*)> callBack,
              std::optional<int> counter = std::nullopt);
    /// What the button says; empty without a text element.
    std::string MessageText() const;
    const NodeLinkData& Link() const { return nodeLinkData; }
    /// Calls the callback, when there is one, with this choice.
    void OnClickButton();

    void Awake() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("messageText", messageText);
        visit("counterText", counterText);
    }

private:
    NodeLinkData nodeLinkData;
    std::function<void(UiChatChoice*)> callBack;
};

}  // namespace MainProject::ChatPart
