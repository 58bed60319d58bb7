#pragma once

#include "citylife/ai/AiActionUnitBase.h"

namespace MainProject {

/// A short dash straight ahead, e.g. out of a doorway.
class RunForwardAiActionConfig : public AiActionUnitBaseConfig {
public:
    float Duration = 1.0f;  ///< seconds of game time

    std::unique_ptr<AiAction> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        AiActionConfig::VisitFields(visit);
        visit("Duration", Duration);
    }
};

class RunForwardAiAction : public AiActionUnitBase<RunForwardAiActionConfig> {
public:
    using AiActionUnitBase::AiActionUnitBase;

protected:
    StepSequence Implementation() override;
};

}  // namespace MainProject
