/*
 * Plays the finish board as a timed sequence. Show completes the level through the base class and
 * starts CardRoutine, which fills the card, counts the reward up while the icon punches, waits,
 * and then brings in the next button. The data has to be set before Show, since the routine checks
 * it at its start. Both tween handles are kept so that a running tween can be completed before a
 * new one begins.
 */
#include "levelscript/hud/panels/FinishPanelWithCard.h"

#include <cmath>
#include <string>

#include "frame/Game.h"
#include "frame/sound/receivers/SoundEventConfig.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"
#include "platform/sdk/TavrelKit.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Text.h"

namespace GameUI::Panels {

TOWNHOLD_COMPONENT(FinishPanelWithCard);

namespace {

void SetText(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (Engine::Text* target = text.Get()) {
        target->SetText(std::move(value));
    }
}

}  // namespace

void FinishPanelWithCard::Awake() {
    CanvasGroupPanel::Awake();
    if (Engine::Button* button = nextButton.Get()) {
        button->OnClick.AddListener(this, [this] { StartNextScene(); });
    }
}

void FinishPanelWithCard::Show() {
    FinishPanelBase::Show();
    // A board inside an inactive parent still completes the level through the base call, but its
    // card sequence is not started.
    if (GetObject().IsActiveInHierarchy()) {
        StartRoutine(CardRoutine());
    }
}

Engine::Routine FinishPanelWithCard::CardRoutine() {
    // Without data there is nothing to count, so the next button appears at once and the player
    // can still go on.
    if (!data) {
        Engine::Log::Error("Show Finishboard Without Data!");
        ShowNextButton(false);
        co_return;
    }
    if (Engine::Button* button = nextButton.Get()) {
        button->GetObject().SetActive(false);
    }
    SetText(textCardTitle, Engine::TavrelKit::getLocalizedString(data->CardTitleText));
    SetText(textCardInfo, data->CardInfoText);
    SetText(textRewardValue, "0");
    // The portrait is kept between calls, so showing the board again does not add a second one.
    if (!portraitObject && data->PortraitTemplate != nullptr) {
        Engine::InstantiateParams params;
        params.parent = portraitRoot ? &portraitRoot->GetTransform() : &GetTransform();
        params.worldSpace = false;
        params.position = Engine::Vector3();
        portraitObject = &Engine::Instantiate(*data->PortraitTemplate, params);
    }
    if (::Game::UiSoundEventReceiver != nullptr) {
        ::Game::UiSoundEventReceiver->Play(rewardSoundEvent);
    }

    const int reward = data->RewardValue;
    float factor = 0;
    // Starting from the current time makes the first punch fall on the first pass of the loop.
    float nextPunch = Engine::Time::GameTime();
    while (factor < 1) {
        // Each frame adds its share of the two seconds: after 0.5 s the factor is 0.25, and a
        // reward of 50 shows floor(12.5) = 12. The last step can pass 1, so the factor is capped
        // at 1 for the text.
        factor += Engine::Time::RealDeltaTime() / COUNT_UP_SECONDS;
        SetText(textRewardValue,
                std::to_string(static_cast<int>(std::floor(std::min(factor, 1.0f) * reward))));
        // Punches follow game time, so under a pause the icon waits while the count runs on.
        if (Engine::Time::GameTime() >= nextPunch) {
            nextPunch = Engine::Time::GameTime() + PUNCH_INTERVAL;
            PunchRewardIcon();
        }
        co_await Engine::WaitFrame{};
    }
    // Written again from the integer, since a float cannot hold every int above 16777216 exactly
    // and the counted value could be slightly off.
    SetText(textRewardValue, std::to_string(reward));
    co_await Engine::WaitRealSeconds{BUTTON_DELAY};
    ShowNextButton(true);
}

void FinishPanelWithCard::PunchRewardIcon() {
    Engine::SceneObject* icon = rewardIcon.Get();
    if (icon == nullptr) {
        return;
    }
    // The running punch is brought to its end first, so the new one starts from the resting scale
    // and not from a stretched one.
    iconTween.Complete();
    iconTween =
        Engine::Tweens::PunchScale(icon->GetTransform(), Engine::Vector3(0.1f, 0.1f, 0.1f), 2.0f, 5, 1)
            .SetUpdate(true);
}

void FinishPanelWithCard::ShowNextButton(bool animated) {
    Engine::Button* button = nextButton.Get();
    if (button == nullptr) {
        return;
    }
    Engine::Transform& transform = button->GetTransform();
    // Completed before the scale is touched, so an earlier growth cannot go on writing to the same
    // transform.
    buttonTween.Complete();
    button->GetObject().SetActive(true);
    if (!animated) {
        return;
    }
    // The button is already active here, so it starts at zero size and grows to 1 on real time,
    // even while the game is paused.
    transform.SetLocalScale(Engine::Vector3());
    buttonTween = Engine::Tweens::Scale(transform, 1.0f, BUTTON_GROW_SECONDS).SetUpdate(true);
}

}  // namespace GameUI::Panels
