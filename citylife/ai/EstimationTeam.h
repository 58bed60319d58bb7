#pragma once

#include "citylife/ai/Estimation.h"
#include "units/teams/TeamConfig.h"

namespace MainProject {

class ITeam;

/// Whether the owner is on a team: valid only for an owner that has one.
class EstimationTeamConfig : public EstimationConfig {
public:
    const TeamConfig* Team = nullptr;  ///< the team that scores 1

    std::unique_ptr<Estimation> CreateInstance(ISceneObject& target) const override;
    bool IsValidFor(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        visit("Team", Team);
    }
};

/// 1 while the owner's current team is the asset's, else 0.
class EstimationTeam : public EstimationWithConfig<EstimationTeamConfig> {
public:
    EstimationTeam(ISceneObject& target, const EstimationTeamConfig& config);

    void EvaluateScore() override;

private:
    ITeam* team;
};

}  // namespace MainProject
