#pragma once

#include <vector>

#include "citylife/ai/AiActionUnitBase.h"

namespace Engine {
class AnimationClip;
}

namespace MainProject::UnitPart {
class AnimationControllerBase;
class EmotionConfig;
class UnitAction;
}  // namespace MainProject::UnitPart

namespace MainProject {

/// Standing and playing one of a few custom clips, with unit actions at its start, end or interruption
/// and an emotion as it begins.
class IdleExtendedAiActionConfig : public AiActionUnitBaseConfig {
public:
    bool CanBeInterrupted = true;
    float InterruptLockTime = 0.0f;  ///< seconds of game time after the start when no interrupt is taken
    float MinimumWaitTime = 1.0f;
    float MaximumWaitTime = 1.0f;
    bool RandomizeWaitTime = false;
    bool UseAnimationWaitTime = false;  ///< wait at least the picked clip's length less its blend-out
    std::vector<const Engine::AnimationClip*> CustomClips;
    std::vector<const UnitPart::UnitAction*> OnEnterUnitActions;
    std::vector<const UnitPart::UnitAction*> OnCompleteUnitActions;
    std::vector<const UnitPart::UnitAction*> OnInterruptUnitActions;
    const UnitPart::EmotionConfig* OnEnterEmotion = nullptr;

    std::unique_ptr<AiAction> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        AiActionConfig::VisitFields(visit);
        visit("CanBeInterrupted", CanBeInterrupted);
        visit("InterruptLockTime", InterruptLockTime);
        visit("MinimumWaitTime", MinimumWaitTime);
        visit("MaximumWaitTime", MaximumWaitTime);
        visit("RandomizeWaitTime", RandomizeWaitTime);
        visit("UseAnimationWaitTime", UseAnimationWaitTime);
        visit("CustomClips", CustomClips);
        visit("OnEnterUnitActions", OnEnterUnitActions);
        visit("OnCompleteUnitActions", OnCompleteUnitActions);
        visit("OnInterruptUnitActions", OnInterruptUnitActions);
        visit("OnEnterEmotion", OnEnterEmotion);
    }
};

class IdleExtendedAiAction : public AiActionUnitBase<IdleExtendedAiActionConfig> {
public:
    /// Seconds cut from a clip's length when the wait follows it: the clip's blend-out.
    static constexpr float CLIP_END_BLEND = 0.25f;

    IdleExtendedAiAction(ISceneObject& target, const IdleExtendedAiActionConfig& config);

    bool CanBeInterrupted() const override;
    /// How long a run with `clip` (may be null) waits, drawing the random part when asked for.
    float WaitTimeFor(const Engine::AnimationClip* clip) const;
    const Engine::AnimationClip* SelectedClip() const { return selectedClip; }

protected:
    StepSequence Implementation() override;
    StepSequence InterruptImplementation() override;

private:
    void StopClip();

    UnitPart::AnimationControllerBase* animationControllerBase = nullptr;
    float lockInterruptTime = 0.0f;
    const Engine::AnimationClip* selectedClip = nullptr;
};

}  // namespace MainProject
