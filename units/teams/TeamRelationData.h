#pragma once

#include "units/teams/TeamRelation.h"

namespace MainProject {

class TeamConfig;

/// One row of the relation table: how Team1 and Team2 stand, whichever way round they are asked.
struct TeamRelationData {
    const TeamConfig* Team1 = nullptr;              ///< one side; a row without it is refused
    const TeamConfig* Team2 = nullptr;              ///< the other side; a row without it is refused
    TeamRelation Relation = TeamRelation::Enemies;  ///< by number: Enemies 0, Allies 1

    template <class V>
    void VisitFields(V& visit) {
        visit("Team1", Team1);
        visit("Team2", Team2);
        visit("Relation", Relation);
    }
};

}  // namespace MainProject
