/*
 * Follows one quest through its two change events and animates its progress on the HUD. SetQuest
 * subscribes, fills in the texts and starts the show clip; the events then only record new
 * targets, and Update moves the fill toward them and redraws. The quest ends in Finish, reached
 * from Update when the fill arrives at the maximum or from the show clip's end event when the
 * quest is already complete. The state goes from Showing through InProgress to HideAndComplete,
 * and back to Non when the hide clip ends.
 */
#include "levelscript/hud/panels/QuestVisualBlock.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "frame/Game.h"
#include "frame/sound/receivers/SoundEventConfig.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "levelscript/quests/BaseQuest.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/Methods.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace MainProject::UiPart {

TOWNHOLD_COMPONENT(QuestVisualBlock);
TOWNHOLD_METHOD(QuestVisualBlock, InvokeOnShowed);
TOWNHOLD_METHOD(QuestVisualBlock, InvokeOnFinish);
TOWNHOLD_METHOD(QuestVisualBlock, FinishAnim);

namespace {

// These names have to match the triggers in the animator's controller.
const int HIDE = Engine::Animator::StringToHash("Hide");
const int SHOW = Engine::Animator::StringToHash("Show");
const int SHOW_SLIDER = Engine::Animator::StringToHash("ShowSlider");
const int HIDE_SLIDER = Engine::Animator::StringToHash("HideSlider");

// With "5" as the replacement, "Collect # logs" becomes "Collect 5 logs"; an empty replacement
// just removes the marks.
std::string ReplaceMarks(const std::string& text, const std::string& replacement) {
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        if (c == '#') {
            result += replacement;
        } else {
            result += c;
        }
    }
    return result;
}

}  // namespace

QuestVisualBlock::~QuestVisualBlock() {
    Unfollow();
}

void QuestVisualBlock::OnDestroy() {
    Unfollow();
}

// The quest is shared and can outlive this block, so its events must let go of the block before it
// dies or takes another quest. The quest pointer itself stays set.
void QuestVisualBlock::Unfollow() {
    if (activeQuest != nullptr) {
        activeQuest->OnChangeCurrentValue.UnsubscribeAll(this);
        activeQuest->OnChangeDestination.UnsubscribeAll(this);
    }
}

void QuestVisualBlock::SetQuest(std::shared_ptr<BaseQuest> quest) {
    Unfollow();
    activeQuest = std::move(quest);
    currentState = QuestVisualBlockState::Non;
    if (activeQuest == nullptr) {
        return;
    }
    GetObject().SetActive(true);
    activeQuest->OnChangeCurrentValue.Subscribe(this, &QuestVisualBlock::OnQuestCurrentValue);
    activeQuest->OnChangeDestination.Subscribe(this, &QuestVisualBlock::OnQuestDestination);
    currentState = QuestVisualBlockState::Showing;

    if (Engine::Image* fill = fillLine.Get()) {
        fill->SetFillAmount(0);
    }
    // A quest with a target of one has no count worth showing, so it gets the plain clips and the
    // description in the middle position.
    const bool withCount = activeQuest->QuestDestinationValue() > 1;
    if (Engine::Text* description = questDescription.Get()) {
        description->SetText(ReplaceMarks(activeQuest->GetDescription(), replaceMechanism));
        if (auto* rect = description->GetObject().GetComponent<Engine::RectTransform>()) {
            Engine::Vector2 position = rect->AnchoredPosition();
            position.y = withCount ? anchoredTop : anchoredMiddle;
            rect->SetAnchoredPosition(position);
        }
    }
    FireTrigger(withCount ? SHOW_SLIDER : SHOW);

    startValue = activeQuest->GetBaseValue();
    fillDestinationValue = activeQuest->QuestCurrentValue();
    // Progress made before the block appeared is shown at once, without a run up from zero.
    fillCurrentValue = static_cast<float>(fillDestinationValue);
    maxValue = activeQuest->QuestDestinationValue();
    Draw();
}

void QuestVisualBlock::OnQuestCurrentValue(BaseQuest& quest) {
    const int value = quest.QuestCurrentValue();
    if (value == fillDestinationValue) {
        return;
    }
    fillDestinationValue = value;
    if (std::abs(static_cast<float>(value) - fillCurrentValue) > std::numeric_limits<float>::denorm_min()) {
        // The speed is set so that any distance takes the same time: from 2 to 5 with `speed` at
        // 0.5 is 6 per second. A change during a run starts from the value now on screen.
        fillSpeed = (static_cast<float>(value) - fillCurrentValue) / speed;
    }
}

void QuestVisualBlock::OnQuestDestination(BaseQuest& quest) {
    maxValue = quest.QuestDestinationValue();
    // A new maximum changes the fill and the count even when the current value rests, so the next
    // Update must not return early.
    forceUpdateVisual = true;
}

void QuestVisualBlock::Update() {
    if (activeQuest == nullptr) {
        return;
    }
    if (fillCurrentValue >= static_cast<float>(fillDestinationValue) && !forceUpdateVisual) {
        return;
    }
    forceUpdateVisual = false;
    // The minimum stops the run exactly on the target, after which the check above ends the work
    // of later frames.
    fillCurrentValue = std::min(fillCurrentValue + Engine::Time::DeltaTime() * fillSpeed,
                                static_cast<float>(fillDestinationValue));
    Draw();
    // Tested against the animated value, so the hide clip waits until the player has seen the fill
    // complete.
    if (fillCurrentValue >= static_cast<float>(maxValue)) {
        Finish();
    }
}

// Progress counts from the quest's base value: with a start of 10, a maximum of 15 and a fill of
// 12.6, the text reads "2/5" and the fill is 0.52.
void QuestVisualBlock::Draw() {
    const float shown = std::max(fillCurrentValue - static_cast<float>(startValue), 0.0f);
    const int range = maxValue - startValue;
    // A quest over nothing (a kill quest given no enemies) is done from the start: a full fill.
    const float fill = range > 0 ? shown / static_cast<float>(range) : 1.0f;
    if (Engine::Image* image = fillLine.Get()) {
        image->SetFillAmount(fill);
    }
    if (Engine::Text* text = progressText.Get()) {
        text->SetText(std::to_string(static_cast<int>(std::floor(shown))) + "/" + std::to_string(range));
    }
}

// Picks the hide clip by the same test that SetQuest used for the show clip, but on the
// destination as it is now.
void QuestVisualBlock::Finish() {
    currentState = QuestVisualBlockState::HideAndComplete;
    const bool withCount = activeQuest != nullptr && activeQuest->QuestDestinationValue() > 1;
    FireTrigger(withCount ? HIDE_SLIDER : HIDE);
    if (activeQuest != nullptr && activeQuest->PlaySoundOnFinish && ::Game::UiSoundEventReceiver != nullptr) {
        ::Game::UiSoundEventReceiver->Play(finishSound);
    }
}

void QuestVisualBlock::InvokeOnShowed() {
    currentState = QuestVisualBlockState::InProgress;
    // A quest that was complete when it was set has nothing to run up, so Update returns early and
    // would not finish it.
    if (activeQuest != nullptr && activeQuest->IsCompleted()) {
        Finish();
    }
}

void QuestVisualBlock::InvokeOnFinish() {
    currentState = QuestVisualBlockState::Non;
}

void QuestVisualBlock::FireTrigger(int hash) {
    if (Engine::Animator* animator = selfAnimator.Get()) {
        animator->SetTrigger(hash);
    }
}

}  // namespace MainProject::UiPart
