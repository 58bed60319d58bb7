#pragma once

#include <string>

#include "levelscript/hud/messages/UiInGameMessage.h"
#include "platform/core/Ref.h"

namespace Engine {
class Text;
}

namespace MainProject::UiPart {

/// A sliding HUD message with a line of text (an amount of money, a reward).
class UiInGameMessageWithText : public UiInGameMessage {
public:
    void SetMessage(const std::string& message);

    template <class V>
    void VisitFields(V& visit) {
        UiInGameMessage::VisitFields(visit);
        visit("text", text);
    }

private:
    Engine::Ref<Engine::Text> text;
};

}  // namespace MainProject::UiPart
