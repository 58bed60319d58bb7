#pragma once

#include "citylife/ai/AiActionUnitBase.h"
#include "platform/core/math/Vector3.h"

namespace MainProject {

/// Fleeing the player (its car while it drives) in short legs, for at least `MinTimeToExit`, until the
/// player is farther than `MinDistanceToExit`.
class RunFromPlayerAIActionConfig : public AiActionUnitBaseConfig {
public:
    float EscapeRange = 10.0f;        ///< world units ahead of the unit, away from the player
    float SampleDistance = 2.0f;      ///< world units around that point where the mesh is looked for
    float MinDistanceToExit = 10.0f;  ///< world units
    float MinTimeToExit = 5.0f;       ///< game seconds the flight lasts at least
    float ResampleDelay = 0.3f;       ///< game seconds per leg

    std::unique_ptr<AiAction> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        AiActionConfig::VisitFields(visit);
        visit("EscapeRange", EscapeRange);
        visit("SampleDistance", SampleDistance);
        visit("MinDistanceToExit", MinDistanceToExit);
        visit("MinTimeToExit", MinTimeToExit);
        visit("ResampleDelay", ResampleDelay);
    }
};

/// Ends at the first leg without a player unit (while the player respawns).
class RunFromPlayerAIAction : public AiActionUnitBase<RunFromPlayerAIActionConfig> {
public:
    using AiActionUnitBase::AiActionUnitBase;

protected:
    StepSequence Implementation() override;

private:
    Engine::Vector3 difference;
    float minTimeToExit = 0.0f;
};

}  // namespace MainProject
