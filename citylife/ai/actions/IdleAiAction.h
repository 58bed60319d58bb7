/*
 * Pairs an asset, holding a wait time and an interrupt flag, with the action that stands still for
 * that long. The asset creates the action, which reads both values back through `Config()`.
 */
#pragma once

#include "citylife/ai/AiActionUnitBase.h"

namespace MainProject {

/// Standing still for a while.
class IdleAiActionConfig : public AiActionUnitBaseConfig {
public:
    float WaitTime = 1.0f;  ///< seconds of game time
    bool CanBeInterrupted = true;

    std::unique_ptr<AiAction> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        AiActionConfig::VisitFields(visit);
        visit("WaitTime", WaitTime);
        visit("CanBeInterrupted", CanBeInterrupted);
    }
};

class IdleAiAction : public AiActionUnitBase<IdleAiActionConfig> {
public:
    using AiActionUnitBase::AiActionUnitBase;

    // Answered from the asset alone, so the answer does not depend on how much of the wait has
    // passed.
    bool CanBeInterrupted() const override { return Config().CanBeInterrupted; }

protected:
    StepSequence Implementation() override;
};

}  // namespace MainProject
