/*
 * Gives a yes or no score for the owner belonging to the configured team. The team component is
 * looked up once at creation, but its team is asked for on each evaluation, so a change of team is
 * noticed.
 */
#include "citylife/ai/EstimationTeam.h"

#include "frame/ids/ISceneObjectExtensions.h"
#include "frame/ids/ITeam.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(EstimationTeamConfig);

std::unique_ptr<Estimation> EstimationTeamConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<EstimationTeam>(target, *this);
}

bool EstimationTeamConfig::IsValidFor(ISceneObject& target) const {
    return ISceneObjectExtensions::GetComponent<ITeam>(&target) != nullptr;
}

EstimationTeam::EstimationTeam(ISceneObject& target, const EstimationTeamConfig& config)
    : EstimationWithConfig(target, config), team(ISceneObjectExtensions::GetComponent<ITeam>(&target)) {}

void EstimationTeam::EvaluateScore() {
    // An owner without a team component scores 0.
    Score = team != nullptr && team->Team() == Config().Team ? 1.0f : 0.0f;
}

}  // namespace MainProject
