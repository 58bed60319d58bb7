#pragma once

#include <vector>

#include "citylife/ai/actions/FlightAiActionBase.h"
#include "citylife/ai/actions/TaggedUnitSearch.h"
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

    const UnitPart::UnitIdProxy& Pursuer() const { return search.Unit(); }

protected:
    bool FindThreat() override;
    std::optional<Engine::Vector3> ThreatPosition() override;

private:
    TaggedUnitSearch search;
    Engine::Vector3 lastThreatPosition;  // where the threat was at the last leg
};

}  // namespace MainProject
