#pragma once

#include <optional>
#include <vector>

#include "platform/data/Reflected.h"
#include "units/teams/TeamConfig.h"
#include "units/teams/TeamRelationData.h"

namespace MainProject {

/// The authored relation table between teams, with the answer for pairs it does not list.
class TeamRelationConfig : public Engine::Asset {
public:
    bool DefaultAllEnemy = true;  ///< pairs without a row are enemies (true) or allies (false)
    /// The rows in authored order; none when the asset has no row array at all.
    std::optional<std::vector<TeamRelationData>> Relations;
    const TeamConfig* UserTeam = nullptr;  ///< the player's team; may be empty

    template <class V>
    void VisitFields(V& visit) {
        visit("DefaultAllEnemy", DefaultAllEnemy);
        visit("Relations", Relations);
        visit("UserTeam", UserTeam);
    }
};

}  // namespace MainProject
