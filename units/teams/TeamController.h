#pragma once

#include <map>

#include "platform/core/Event.h"
#include "units/teams/TeamRelation.h"

namespace Engine {
class Asset;
}

namespace MainProject {

class ITeam;
class TeamConfig;
class TeamRelationConfig;

/// The game-wide answer to whether two teams are allies or enemies, made at launch from the default
/// relations of the global settings. The HUD's team switch changes relations during a level and
/// puts the authored ones back with `ResetRelations`.
class TeamController {
public:
    /// The map key: an ordered pair (every row is stored under both orders).
    struct TeamPair {
        const TeamConfig* Team1 = nullptr;  ///< first side
        const TeamConfig* Team2 = nullptr;  ///< second side
        auto operator<=>(const TeamPair&) const = default;
    };

    explicit TeamController(const TeamRelationConfig* config);
    /// The global settings keep the relation asset as a plain asset; anything but a relation table
    /// counts as no asset.
    explicit TeamController(const Engine::Asset* config);

    /// Same team: true. A stored pair: its relation is `Allies`. Null teams and pairs without a row:
    /// the opposite of the default.
    bool IsAllies(const TeamConfig* a, const TeamConfig* b) const;
    /// A stored pair: its relation is `Enemies`; anything else (the same team included): the default.
    bool IsEnemies(const TeamConfig* a, const TeamConfig* b) const;
    /// False when either is missing, else by their teams.
    bool IsAllies(const ITeam* a, const ITeam* b) const;
    /// True when either is missing, else by their teams.
    bool IsEnemies(const ITeam* a, const ITeam* b) const;

    /// Changes a stored pair (both orders); a pair without a row is not added. Raises
    /// `OnTeamRelationsChanged` either way.
    void SetTeamPairRelation(const TeamConfig* a, const TeamConfig* b, TeamRelation relation);
    /// Puts the asset's rows back and applies the remote hostility switch again.
    void ResetRelations();
    /// Applies the remote hostility switch once the publisher SDK has started.
    void OnTavrelKitInitialized();

    /// Raised after every `SetTeamPairRelation`.
    Engine::Event<> OnTeamRelationsChanged;

private:
    /// With the remote `default_angry` set, every stored pair with the player's team turns hostile.
    void SetUserDefault();

    std::map<TeamPair, TeamRelation> relations;
    bool defaultAllEnemy = true;
    const TeamRelationConfig* config = nullptr;
};

}  // namespace MainProject
