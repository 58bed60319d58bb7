#pragma once

#include <string>

#include "frame/currency/CurrencyType.h"
#include "frame/currency/MoneyChangeReason.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/Template.h"

namespace Engine {
class RectTransform;
}

namespace MainProject {
class PlayerCurrencyController;
}

namespace MainProject::UiPart {

class UiInGameMessage;
class UiInGameMessageWithText;

/// The column of sliding HUD messages: money picked up or paid, arrest rewards, the wanted warning.
/// Messages come from the level's object pool and go back to it once they have slid out, so several
/// can slide at once, each on its own object.
class UiInGameMessagesPanel : public Engine::Component {
public:
    /// A signed amount as the messages show it: "+25", "-25", "0".
    static std::string FormatCount(int count);

    /// The money message with the signed amount.
    void ShowMoneyMessage(int count);
    /// The arrest-reward message with the signed amount.
    void ShowArrestReward(int count);
    /// The wanted warning (raised by the wanted panel when the player becomes wanted).
    void ShowWanted();

    /// Money changes show their message while the panel is enabled.
    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("messagesRoot", messagesRoot);
        visit("moneyMessageTemplate", moneyMessageTemplate);
        visit("arrestRewardMessageTemplate", arrestRewardMessageTemplate);
        visit("wantedMessageTemplate", wantedMessageTemplate);
    }

private:
    void OnCurrencyCountChanged(CurrencyType currency, int count, MoneyChangeReason reason);
    void ShowTextMessage(const Engine::TemplateRef<UiInGameMessageWithText>& source, int count);
    /// A message of the template from the pool under `messagesRoot`, or null (the pool reports why).
    template <class T>
    T* PopMessage(const Engine::TemplateRef<T>& source);
    void ShowPopped(UiInGameMessage& message);

    Engine::Ref<Engine::RectTransform> messagesRoot;
    Engine::TemplateRef<UiInGameMessageWithText> moneyMessageTemplate;
    Engine::TemplateRef<UiInGameMessageWithText> arrestRewardMessageTemplate;
    Engine::TemplateRef<UiInGameMessage> wantedMessageTemplate;
    PlayerCurrencyController* listenedCurrencies =
        nullptr;  // the game-wide service while we listen, else null
};

}  // namespace MainProject::UiPart
