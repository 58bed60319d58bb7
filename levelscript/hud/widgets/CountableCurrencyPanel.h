#pragma once

#include "frame/currency/CurrencyType.h"
#include "frame/currency/MoneyChangeReason.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/AnimationCurve.h"

namespace Engine {
class RectTransform;
class Text;
}  // namespace Engine

namespace MainProject {
class PlayerCurrencyController;
}

namespace GameUI::Panels {

/// A HUD counter of one stored currency. A change counts the shown number up or down over 0.75 s with a
/// punch of its icon; a second change on the way counts on from the number shown. The component is
/// enabled only while it counts.
class CountableCurrencyPanel : public Engine::Component {
public:
    /// Seconds a change takes to count through.
    static constexpr float COUNT_TIME = 0.75f;

    /// Counts to `value` over `time` seconds of game time.
    void SetCurrencyCount(int value, float time);

    MainProject::CurrencyType Currency() const { return currencyType; }
    /// The number the counter shows now.
    int ShownValue() const { return currentValue; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("currencyType", currencyType);
        visit("moneyText", moneyText);
        visit("punchTransform", punchTransform);
        visit("punchCurve", punchCurve);
    }

private:
    void OnCurrencyCountChanged(MainProject::CurrencyType currency, int amount,
                                MainProject::MoneyChangeReason reason);
    void ShowValue();

    MainProject::CurrencyType currencyType = MainProject::CurrencyType::Money;
    int startValue = 0;
    int currentValue = 0;
    int destinationValue = 0;
    float currentTime = 0;      // seconds of game time into the count
    float destinationTime = 0;  // seconds the count lasts; 0: nothing to count
    Engine::Ref<Engine::Text> moneyText;
    Engine::Ref<Engine::RectTransform> punchTransform;  ///< scaled by the curve while counting; may be empty
    Engine::AnimationCurve punchCurve;                  ///< scale over seconds of the count
    MainProject::PlayerCurrencyController* listened = nullptr;  // the service we joined at the wake
    int textValue = 0;                                          // what the text shows, to skip rewrites
    bool textSet = false;
};

}  // namespace GameUI::Panels
