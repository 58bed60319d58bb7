#pragma once

#include <vector>

#include "citylife/ai/actions/FlightAiActionBase.h"
#include "frame/units/UnitIdProxy.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/math/Vector3.h"

namespace MainProject {

class ObjectTag;

/// Fleeing the nearest unit with any of the tags (its car when it drives) in short legs, for at least
/// `MinTimeToExit`, until it is farther than `MinDistanceToExit`.
class RunFromObjectsKeysActionConfig : public FlightAiActionConfig {
public:
    float DelayToFindNewPursuer = 1.0f;  ///< game seconds between two searches
    std::vector<const ObjectTag*> PursuersTags;

    std::unique_ptr<AiAction> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        FlightAiActionConfig::VisitFields(visit);
        visit("DelayToFindNewPursuer", DelayToFindNewPursuer);
        visit("PursuersTags", PursuersTags);
    }
};

/// A pursuer that disappears without a replacement is still fled from where it was last seen.
class RunFromObjectsKeysAction : public FlightAiActionBase<RunFromObjectsKeysActionConfig> {
public:
    using FlightAiActionBase::FlightAiActionBase;

    const UnitPart::UnitIdProxy& Pursuer() const { return pursuer; }

protected:
    bool FindThreat() override;
    std::optional<Engine::Vector3> ThreatPosition() override;

private:
    void GetClosestPursuer();

    Engine::Ref<Engine::SceneObject> targetTransform;  // the pursuer's active transform at the search
    Engine::Vector3 lastThreatPosition;                // where the threat was at the last leg
    UnitPart::UnitIdProxy pursuer;
    float nextFindPersuerTime = 0.0f;
};

}  // namespace MainProject
