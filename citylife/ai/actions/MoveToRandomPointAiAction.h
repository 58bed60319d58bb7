#pragma once

#include "citylife/ai/AiActionUnitBase.h"
#include "platform/core/math/Vector3.h"

namespace MainProject {

/// One short walk to a random spot around the unit.
class MoveToRandomPointAiActionConfig : public AiActionUnitBaseConfig {
public:
    float Range = 10.0f;  ///< the largest horizontal offset, world units

    std::unique_ptr<AiAction> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        AiActionConfig::VisitFields(visit);
        visit("Range", Range);
    }
};

class MoveToRandomPointAiAction : public AiActionUnitBase<MoveToRandomPointAiActionConfig> {
public:
    using AiActionUnitBase::AiActionUnitBase;

    /// A point on the unit sphere with its height dropped, times `range`: horizontal lengths from 0 to
    /// `range`, denser toward the rim.
    static Engine::Vector3 RandomFlatOffset(float range);

protected:
    StepSequence Implementation() override;
};

}  // namespace MainProject
