/*
 * Keeps a unit standing for a computed time while it plays a randomly picked clip. The entry
 * actions run first, then movement is cleared, the clip and emotion start and the wait begins.
 * `selectedClip` records what has to be stopped, and both the normal end and an interruption go
 * through `StopClip`. After that each end applies its own list of unit actions.
 */
#include "citylife/ai/actions/IdleExtendedAiAction.h"

#include <algorithm>

#include "citylife/ai/Estimation.h"
#include "frame/ids/ISceneObjectExtensions.h"
#include "frame/steps/AiWaitForSeconds.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/data/TypeRegistry.h"
#include "units/actions/EmotionConfig.h"
#include "units/actions/EmotionExtensions.h"
#include "units/actions/UnitAction.h"
#include "units/actions/UnitActionExtensions.h"
#include "units/animation/AnimationControllerBase.h"
#include "units/movement/IUnitInputProvider.h"

namespace MainProject {

TOWNHOLD_REFLECTED(IdleExtendedAiActionConfig);

std::unique_ptr<AiAction> IdleExtendedAiActionConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<IdleExtendedAiAction>(target, *this);
}

IdleExtendedAiAction::IdleExtendedAiAction(ISceneObject& target, const IdleExtendedAiActionConfig& config)
    : AiActionUnitBase(target, config),
      animationControllerBase(
          ISceneObjectExtensions::GetComponent<UnitPart::AnimationControllerBase>(&target)) {}

// With a lock of 3 seconds and a start at game time 100, interrupts are refused until 103, even if
// the asset allows them.
bool IdleExtendedAiAction::CanBeInterrupted() const {
    return Config().CanBeInterrupted && Engine::Time::GameTime() >= lockInterruptTime;
}

float IdleExtendedAiAction::WaitTimeFor(const Engine::AnimationClip* clip) const {
    float wait = Config().MinimumWaitTime;
    if (Config().RandomizeWaitTime) {
        wait = Engine::Random::Range(Config().MinimumWaitTime, Config().MaximumWaitTime);
    }
    // The clip can only lengthen the wait. With 2 seconds drawn, a clip of 5 gives max(2, 4.75) =
    // 4.75, while one of 1.5 gives max(2, 1.25) = 2.
    if (Config().UseAnimationWaitTime && clip != nullptr) {
        wait = std::max(wait, clip->Length - CLIP_END_BLEND);
    }
    return wait;
}

StepSequence IdleExtendedAiAction::Implementation() {
    lockInterruptTime = Engine::Time::GameTime() + Config().InterruptLockTime;
    UnitPart::UnitActionExtensions::Apply(Unit(), Config().OnEnterUnitActions);
    if (InputProvider() != nullptr) {
        InputProvider()->SetCurrentMoveDirection(std::nullopt);
    }
    const auto& clips = Config().CustomClips;
    // An empty list picks nothing, and a null entry acts the same way: no clip plays and the
    // configured times alone set the wait.
    selectedClip = clips.empty() ? nullptr : clips[Engine::Random::Range(0, static_cast<int>(clips.size()))];
    if (selectedClip != nullptr && animationControllerBase != nullptr) {
        animationControllerBase->PlayCustomClip(selectedClip, false);
    }
    // Taken once and kept, because each call may draw a new random time. The clip's length counts
    // even if no animation controller was there to play it.
    const float wait = WaitTimeFor(selectedClip);
    UnitPart::EmotionExtensions::PlayEmotion(Unit(), Config().OnEnterEmotion);
    co_yield AiWaitForSeconds(wait);
    StopClip();
    UnitPart::UnitActionExtensions::Apply(Unit(), Config().OnCompleteUnitActions);
}

StepSequence IdleExtendedAiAction::InterruptImplementation() {
    StopClip();
    UnitPart::UnitActionExtensions::Apply(Unit(), Config().OnInterruptUnitActions);
    co_yield StandStill();
}

// Acts only if this action picked a clip, and forgets it at once, so a repeated call does not stop
// a clip started by someone else.
void IdleExtendedAiAction::StopClip() {
    if (selectedClip == nullptr) {
        return;
    }
    selectedClip = nullptr;
    if (animationControllerBase != nullptr) {
        animationControllerBase->StopCustomClip();
    }
}

}  // namespace MainProject
