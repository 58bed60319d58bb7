#pragma once

#include "citylife/ai/AiActionUnitBase.h"
#include "frame/ids/InGameObjectIdProxy.h"
#include "platform/core/math/Vector3.h"

namespace MainProject::UnitPart {
class EmotionConfig;
}

namespace MainProject {

/// Fleeing the nearest remembered killer, leg after leg, each leg calming the unit a little. It runs
/// while the killer lives; the brain ends it as the fear falls.
class RunFromKillerAIActionConfig : public AiActionUnitBaseConfig {
public:
    float EscapeRange = 10.0f;    ///< world units ahead of the unit, away from the killer
    float SampleDistance = 2.0f;  ///< world units around that point where the mesh is looked for
    float DecreaseFear = 20.0f;   ///< fear lost per leg; a quarter of it at the start
    const UnitPart::EmotionConfig* EnterActionEmotion = nullptr;

    std::unique_ptr<AiAction> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        AiActionConfig::VisitFields(visit);
        visit("EscapeRange", EscapeRange);
        visit("SampleDistance", SampleDistance);
        visit("DecreaseFear", DecreaseFear);
        visit("EnterActionEmotion", EnterActionEmotion);
    }
};

class RunFromKillerAIAction : public AiActionUnitBase<RunFromKillerAIActionConfig> {
public:
    /// Seconds of game time before the entry emotion plays again.
    static constexpr float EMOTION_LOCK_SECONDS = 5.0f;

    using AiActionUnitBase::AiActionUnitBase;

    bool CanBeInterrupted() const override { return true; }

protected:
    StepSequence Implementation() override;

private:
    void LowerFear(float amount) const;

    Engine::Vector3 difference;
    float emotionLockTime = 0.0f;
};

}  // namespace MainProject
