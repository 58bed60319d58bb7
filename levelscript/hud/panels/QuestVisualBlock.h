#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Animator;
class Image;
class Text;
}  // namespace Engine

namespace SoundPart {
class SoundEventConfig;
}

namespace MainProject {
class BaseQuest;
}

namespace MainProject::UiPart {

/// The HUD block of one quest: its description, a fill and an "n/m" count that run up toward the
/// quest's value, shown and hidden by its animator, with a sound when the quest is done.
class QuestVisualBlock : public Engine::Component {
public:
    enum class QuestVisualBlockState { Non = 0, Showing = 10, InProgress = 20, HideAndComplete = 30 };

    ~QuestVisualBlock() override;

    /// Follows `quest` from now on (null: follows nothing). The block switches itself on for a quest.
    void SetQuest(std::shared_ptr<BaseQuest> quest);
    /// Animation events: the end of the show clip and of the hide clip; `FinishAnim` does nothing.
    void InvokeOnShowed();
    void InvokeOnFinish();
    void FinishAnim() {}

    BaseQuest* ActiveQuest() const { return activeQuest.get(); }
    QuestVisualBlockState CurrentState() const { return currentState; }
    float FillCurrentValue() const { return fillCurrentValue; }

    void Update() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("selfAnimator", selfAnimator);
        visit("progressText", progressText);
        visit("fillLine", fillLine);
        visit("questDescription", questDescription);
        visit("speed", speed);
        visit("anchoredTop", anchoredTop);
        visit("anchoredMiddle", anchoredMiddle);
        visit("replaceMechanism", replaceMechanism);
        visit("finishSound", finishSound);
    }

private:
    void Unfollow();
    void OnQuestCurrentValue(BaseQuest& quest);
    void OnQuestDestination(BaseQuest& quest);
    void Draw();
    void Finish();
    void FireTrigger(int hash);

    Engine::Ref<Engine::Animator> selfAnimator;
    Engine::Ref<Engine::Text> progressText;
    Engine::Ref<Engine::Image> fillLine;
    Engine::Ref<Engine::Text> questDescription;
    float speed = 0.5f;            ///< seconds of game time the fill takes to run to a new value, > 0
    float anchoredTop = -22;       ///< the description's vertical anchored position with a count
    float anchoredMiddle = -48;    ///< the description's vertical anchored position without one
    std::string replaceMechanism;  ///< what every "#" of a description becomes
    const SoundPart::SoundEventConfig* finishSound = nullptr;

    int startValue = 0;
    int maxValue = 0;
    float fillCurrentValue = 0;
    int fillDestinationValue = 0;
    float fillSpeed = 0;  ///< per second of game time
    bool forceUpdateVisual = false;
    std::shared_ptr<BaseQuest> activeQuest;
    QuestVisualBlockState currentState = QuestVisualBlockState::Non;
};

}  // namespace MainProject::UiPart
