/*
 * Moves a displayed integer over time toward the stored count of one currency. A change event
 * leads to SetCurrencyCount, which records start, goal and duration and enables the component.
 * Update then advances the number frame by frame and disables the component once the time has run
 * out. Awake takes the first count without animation and keeps the service pointer that the
 * handler and OnDestroy rely on.
 */
#include "levelscript/hud/widgets/CountableCurrencyPanel.h"

#include <algorithm>
#include <string>

#include "frame/Game.h"
#include "frame/currency/PlayerCurrencyController.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/graphics/Text.h"

namespace GameUI::Panels {

TOWNHOLD_COMPONENT(CountableCurrencyPanel);

void CountableCurrencyPanel::Awake() {
    listened = Game::CurrencyController.get();
    const int stored = listened != nullptr ? listened->GetCount(currencyType) : 0;
    destinationValue = stored;
    currentValue = stored;
    ShowValue();
    if (listened != nullptr) {
        listened->OnCurrencyCountChanged.Subscribe(this, &CountableCurrencyPanel::OnCurrencyCountChanged);
    }
}

void CountableCurrencyPanel::OnDestroy() {
    // The service may have been replaced meanwhile; only the one we joined knows us.
    if (listened != nullptr && listened == Game::CurrencyController.get()) {
        listened->OnCurrencyCountChanged.Unsubscribe(this, &CountableCurrencyPanel::OnCurrencyCountChanged);
    }
    listened = nullptr;
}

void CountableCurrencyPanel::OnCurrencyCountChanged(MainProject::CurrencyType currency, int,
                                                    MainProject::MoneyChangeReason) {
    if (currency != currencyType || listened == nullptr) {
        return;
    }
    // The total is read back from the service instead of adding the event's amount, so the counter
    // cannot drift from the store.
    const int stored = listened->GetCount(currencyType);
    // Compared with the goal, not with the number shown: an event that repeats the same total
    // during a count does not restart it.
    if (stored != destinationValue) {
        SetCurrencyCount(stored, COUNT_TIME);
    }
}

void CountableCurrencyPanel::SetCurrencyCount(int value, float time) {
    startValue = currentValue;
    destinationValue = value;
    currentTime = 0;
    destinationTime = std::max(0.0f, time);
    SetEnabled(true);
}

void CountableCurrencyPanel::Update() {
    currentTime += Engine::Time::DeltaTime();
    const bool done = currentTime >= destinationTime;
    if (done) {
        // Cutting the time to the duration makes the last progress exactly 1, so the count lands
        // on its destination however long the frame was.
        currentTime = destinationTime;
    }
    if (destinationTime != 0.0f) {
        const float progress = std::clamp(currentTime / destinationTime, 0.0f, 1.0f);
        // In double, so counts near the int limits neither overflow nor lose their last digits.
        const double value =
            static_cast<double>(startValue) + (static_cast<double>(destinationValue) - startValue) * progress;
        // The cast drops the fraction: from 10 to 20 at progress 0.25 the value is 12.5 and 12 is
        // shown.
        currentValue = static_cast<int>(value);
        ShowValue();
    }
    Engine::RectTransform* punch = punchTransform.Get();
    // An unauthored curve would shrink the icon to nothing; without keys there is no punch.
    if (punch != nullptr && punchCurve.KeyCount() > 0) {
        const float scale = punchCurve.Evaluate(currentTime);
        punch->GetTransform().SetLocalScale(Engine::Vector3(scale, scale, scale));
    }
    if (done) {
        // Comes after the punch so that OnDisable has the last word on the icon's scale and
        // returns it to 1.
        SetEnabled(false);
    }
}

void CountableCurrencyPanel::OnDisable() {
    if (Engine::RectTransform* punch = punchTransform.Get()) {
        punch->GetTransform().SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    }
}

void CountableCurrencyPanel::ShowValue() {
    Engine::Text* text = moneyText.Get();
    // textValue starts at 0, so without textSet a first count of 0 would pass as already written.
    if (text == nullptr || (textSet && textValue == currentValue)) {
        return;
    }
    text->SetText(std::to_string(currentValue));
    textValue = currentValue;
    textSet = true;
}

}  // namespace GameUI::Panels
