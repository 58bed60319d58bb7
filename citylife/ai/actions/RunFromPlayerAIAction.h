#pragma once

#include "citylife/ai/actions/FlightAiActionBase.h"

namespace MainProject {

/// Fleeing the player (its car while it drives) in short legs, for at least `MinTimeToExit`, until the
/// player is farther than `MinDistanceToExit`.
class RunFromPlayerAIActionConfig : public FlightAiActionConfig {
public:
    std::unique_ptr<AiAction> CreateInstance(ISceneObject& target) const override;
};

/// Ends at the first leg without a player unit (while the player respawns).
class RunFromPlayerAIAction : public FlightAiActionBase<RunFromPlayerAIActionConfig> {
public:
    using FlightAiActionBase::FlightAiActionBase;

protected:
    bool FindThreat() override;
    std::optional<Engine::Vector3> ThreatPosition() override;
};

}  // namespace MainProject
