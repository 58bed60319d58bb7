#pragma once

#include <optional>

#include "levelscript/finish/FinishBoardData.h"
#include "levelscript/hud/panels/FinishPanelBase.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace Engine {
class Button;
class RectTransform;
class SceneObject;
class Text;
}  // namespace Engine

namespace SoundPart {
class SoundEventConfig;
}

namespace GameUI::Panels {

/// A finish board with a card: title, info line, portrait, and the reward counted up before the next
/// button appears.
class FinishPanelWithCard : public FinishPanelBase {
public:
    /// Seconds of real time the reward takes to count up.
    static constexpr float COUNT_UP_SECONDS = 2.0f;
    /// Seconds of real time between the full count and the next button.
    static constexpr float BUTTON_DELAY = 1.0f;
    /// Seconds of real time the next button takes to grow to full size.
    static constexpr float BUTTON_GROW_SECONDS = 0.75f;
    /// Game seconds between two punches of the reward icon.
    static constexpr float PUNCH_INTERVAL = 0.33f;

    void SetFinishBoardData(const MainProject::FinishBoardData& value) { data = value; }
    const MainProject::FinishBoardData* Data() const { return data ? &*data : nullptr; }
    /// The button that loads the next level; hidden until the reward has counted up.
    Engine::Button* NextButton() const { return nextButton.Get(); }

    void Awake() override;
    /// Shows the board, then counts the reward up.
    void Show() override;

    template <class V>
    void VisitFields(V& visit) {
        FinishPanelBase::VisitFields(visit);
        visit("textCardTitle", textCardTitle);
        visit("textCardInfo", textCardInfo);
        visit("portraitRoot", portraitRoot);
        visit("rewardIcon", rewardIcon);
        visit("textRewardValue", textRewardValue);
        visit("rewardSoundEvent", rewardSoundEvent);
        visit("nextButton", nextButton);
    }

private:
    Engine::Routine CardRoutine();
    void ShowNextButton(bool animated);
    void PunchRewardIcon();

    Engine::Ref<Engine::Text> textCardTitle;
    Engine::Ref<Engine::Text> textCardInfo;
    Engine::Ref<Engine::RectTransform> portraitRoot;
    Engine::Ref<Engine::SceneObject> rewardIcon;
    Engine::Ref<Engine::Text> textRewardValue;
    const SoundPart::SoundEventConfig* rewardSoundEvent = nullptr;
    Engine::Ref<Engine::Button> nextButton;
    std::optional<MainProject::FinishBoardData> data;
    Engine::Ref<Engine::SceneObject> portraitObject;
    Engine::TweenHandle iconTween;
    Engine::TweenHandle buttonTween;
};

}  // namespace GameUI::Panels
