#pragma once

#include <vector>

#include "citylife/ai/AiActionUnitBase.h"
#include "frame/units/UnitIdProxy.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/math/Vector3.h"

namespace MainProject {

class ObjectTag;

/// Fleeing the nearest unit with any of the tags (its car when it drives) in short legs, for at least
/// `MinTimeToExit`, until it is farther than `MinDistanceToExit`.
class RunFromObjectsKeysActionConfig : public AiActionUnitBaseConfig {
public:
    float EscapeRange = 10.0f;           ///< world units ahead of the unit, away from the pursuer
    float SampleDistance = 2.0f;         ///< world units around that point where the mesh is looked for
    float MinDistanceToExit = 10.0f;     ///< world units
    float MinTimeToExit = 5.0f;          ///< game seconds the flight lasts at least
    float ResampleDelay = 0.3f;          ///< game seconds per leg
    float DelayToFindNewPursuer = 1.0f;  ///< game seconds between two searches
    std::vector<const ObjectTag*> PursuersTags;

    std::unique_ptr<AiAction> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        AiActionConfig::VisitFields(visit);
        visit("EscapeRange", EscapeRange);
        visit("SampleDistance", SampleDistance);
        visit("MinDistanceToExit", MinDistanceToExit);
        visit("MinTimeToExit", MinTimeToExit);
        visit("ResampleDelay", ResampleDelay);
        visit("DelayToFindNewPursuer", DelayToFindNewPursuer);
        visit("PursuersTags", PursuersTags);
    }
};

/// A pursuer that disappears without a replacement is still fled from where it was last seen.
class RunFromObjectsKeysAction : public AiActionUnitBase<RunFromObjectsKeysActionConfig> {
public:
    using AiActionUnitBase::AiActionUnitBase;

    const UnitPart::UnitIdProxy& Pursuer() const { return pursuer; }

protected:
    StepSequence Implementation() override;

private:
    void GetClosestPursuer();

    Engine::Vector3 difference;
    float minTimeToExit = 0.0f;
    Engine::Ref<Engine::SceneObject> targetTransform;  // the pursuer's active transform at the search
    Engine::Vector3 lastThreatPosition;                // where the threat was at the last leg
    UnitPart::UnitIdProxy pursuer;
    float nextFindPersuerTime = 0.0f;
};

}  // namespace MainProject
