/*
 * Turns money changes and direct calls into sliding messages. A message is popped from the level's
 * pool, given its amount when it has a text, and started with a callback that pushes it back once
 * it is out. The panel listens to the currency service only between OnEnable and OnDisable, and
 * listenedCurrencies remembers which service it joined.
 */
#include "levelscript/hud/messages/UiInGameMessagesPanel.h"

#include <cstdlib>

#include "frame/Game.h"
#include "frame/context/InGameContext.h"
#include "frame/currency/PlayerCurrencyController.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/pools/PopWithComponent.h"
#include "levelscript/hud/messages/UiInGameMessage.h"
#include "levelscript/hud/messages/UiInGameMessageWithText.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace MainProject::UiPart {

TOWNHOLD_COMPONENT(UiInGameMessagesPanel);

std::string UiInGameMessagesPanel::FormatCount(int count) {
    if (count == 0) {
        return "0";
    }
    // Through 64 bits, so the lowest int keeps its digits.
    const long long magnitude = std::llabs(static_cast<long long>(count));
    // The sign comes from the count and the digits from the magnitude, so -25 gives "-" and "25".
    // For -2147483648 the magnitude is 2147483648, which a 32-bit int could not hold.
    return (count > 0 ? "+" : "-") + std::to_string(magnitude);
}

void UiInGameMessagesPanel::OnEnable() {
    // With no currency service at this moment the panel stays unsubscribed until it is enabled
    // again; the direct Show calls still work.
    if (Game::CurrencyController != nullptr) {
        listenedCurrencies = Game::CurrencyController.get();
        listenedCurrencies->OnCurrencyCountChanged.Subscribe(this,
                                                             &UiInGameMessagesPanel::OnCurrencyCountChanged);
    }
}

void UiInGameMessagesPanel::OnDisable() {
    // The service may have been replaced meanwhile; only the one we joined knows us.
    if (listenedCurrencies != nullptr && listenedCurrencies == Game::CurrencyController.get()) {
        listenedCurrencies->OnCurrencyCountChanged.Unsubscribe(
            this, &UiInGameMessagesPanel::OnCurrencyCountChanged);
    }
    // Cleared even when the service was replaced, so no stale pointer is carried into the next
    // OnEnable.
    listenedCurrencies = nullptr;
}

void UiInGameMessagesPanel::OnCurrencyCountChanged(CurrencyType currency, int count,
                                                   MoneyChangeReason reason) {
    if (currency != CurrencyType::Money) {
        return;
    }
    // A money change with a reason other than these two shows nothing.
    if (reason == MoneyChangeReason::Arrest) {
        ShowArrestReward(count);
    } else if (reason == MoneyChangeReason::PickUp) {
        ShowMoneyMessage(count);
    }
}

void UiInGameMessagesPanel::ShowMoneyMessage(int count) {
    ShowTextMessage(moneyMessageTemplate, count);
}

void UiInGameMessagesPanel::ShowArrestReward(int count) {
    ShowTextMessage(arrestRewardMessageTemplate, count);
}

void UiInGameMessagesPanel::ShowWanted() {
    if (UiInGameMessage* message = PopMessage(wantedMessageTemplate)) {
        ShowPopped(*message);
    }
}

void UiInGameMessagesPanel::ShowTextMessage(const Engine::TemplateRef<UiInGameMessageWithText>& source,
                                            int count) {
    // A pooled message may still hold the amount of its last use, so the text is set before the
    // slide starts. A null message ends the request quietly here.
    if (UiInGameMessageWithText* message = PopMessage(source)) {
        message->SetMessage(FormatCount(count));
        ShowPopped(*message);
    }
}

template <class T>
T* UiInGameMessagesPanel::PopMessage(const Engine::TemplateRef<T>& source) {
    Engine::RectTransform* root = messagesRoot.Get();
    Shared::ObjectsPool& pool = InGameContext::LevelObjectsPool();
    return Shared::PopWithComponent<T>(
        pool,
        [](const Engine::SceneObject& instance) {
            return "UiInGameMessagesPanel: message template without its message! " + instance.Name();
        },
        source.asset, root != nullptr ? &root->GetTransform() : nullptr);
}

void UiInGameMessagesPanel::ShowPopped(UiInGameMessage& message) {
    // Back to the pool that made it, even when this panel has gone by then.
    const Engine::Ref<Shared::ObjectsPool> pool(&InGameContext::LevelObjectsPool());
    // The callback captures the pool reference and not `this`, so it needs nothing from the panel
    // when the slide ends. If the pool has gone by then, nothing is pushed.
    message.Show([pool](UiInGameMessage* ended) {
        if (Shared::ObjectsPool* owner = pool.Get(); owner != nullptr && ended != nullptr) {
            owner->Push(&ended->GetObject());
        }
    });
}

}  // namespace MainProject::UiPart
