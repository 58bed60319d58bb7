#pragma once

#include "citylife/ai/AiActionUnitBase.h"

namespace MainProject {

class ObjectTag;

/// A bandit running to the escape van: the first object with the tag, to its boarding anchor.
class RunToTruckActionConfig : public AiActionUnitBaseConfig {
public:
    const ObjectTag* TruckTag = nullptr;

    std::unique_ptr<AiAction> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        AiActionConfig::VisitFields(visit);
        visit("TruckTag", TruckTag);
    }
};

/// A tagged object that is no van ends the run at once, the unit back at normal speed.
class RunToTruckAction : public AiActionUnitBase<RunToTruckActionConfig> {
public:
    using AiActionUnitBase::AiActionUnitBase;

protected:
    StepSequence Implementation() override;

private:
    void SetSpeed(bool run) const;
};

}  // namespace MainProject
