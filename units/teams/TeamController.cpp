/*
 * Answers ally and enemy questions from a map built out of the authored table, with one default
 * for pairs the map lacks. Only the constructor adds keys; later changes overwrite values of pairs
 * already present, so the table fixes which relations can change. A reset writes the authored rows
 * back and then applies the remote hostility switch again, which the rows would otherwise have
 * overwritten.
 */
#include "units/teams/TeamController.h"

#include <vector>

#include "frame/ids/ITeam.h"
#include "platform/core/Log.h"
#include "platform/sdk/TavrelKit.h"
#include "units/teams/TeamConfig.h"
#include "units/teams/TeamRelationConfig.h"

namespace MainProject {

TeamController::TeamController(const TeamRelationConfig* config) : config(config) {
    if (config == nullptr || !config->Relations) {
        return;
    }
    defaultAllEnemy = config->DefaultAllEnemy;
    for (const TeamRelationData& row : *config->Relations) {
        if (row.Team1 == nullptr || row.Team2 == nullptr) {
            Engine::Log::Error("Null team in Team Relations!");
            continue;
        }
        // Storing both orders lets a query do a single lookup. When two rows name the same teams,
        // in either order, the later row wins.
        relations[TeamPair{row.Team1, row.Team2}] = row.Relation;
        relations[TeamPair{row.Team2, row.Team1}] = row.Relation;
    }
}

TeamController::TeamController(const Engine::Asset* config)
    : TeamController(dynamic_cast<const TeamRelationConfig*>(config)) {}

bool TeamController::IsAllies(const TeamConfig* a, const TeamConfig* b) const {
    if (a == nullptr || b == nullptr) {
        return !defaultAllEnemy;
    }
    if (a == b) {
        return true;
    }
    const auto found = relations.find(TeamPair{a, b});
    return found != relations.end() ? found->second == TeamRelation::Allies : !defaultAllEnemy;
}

bool TeamController::IsEnemies(const TeamConfig* a, const TeamConfig* b) const {
    if (a != nullptr && b != nullptr) {
        const auto found = relations.find(TeamPair{a, b});
        if (found != relations.end()) {
            return found->second == TeamRelation::Enemies;
        }
    }
    return defaultAllEnemy;
}

bool TeamController::IsAllies(const ITeam* a, const ITeam* b) const {
    return a != nullptr && b != nullptr && IsAllies(a->Team(), b->Team());
}

bool TeamController::IsEnemies(const ITeam* a, const ITeam* b) const {
    return a == nullptr || b == nullptr || IsEnemies(a->Team(), b->Team());
}

void TeamController::SetTeamPairRelation(const TeamConfig* a, const TeamConfig* b, TeamRelation relation) {
    for (const TeamPair& pair : {TeamPair{a, b}, TeamPair{b, a}}) {
        const auto found = relations.find(pair);
        if (found != relations.end()) {
            found->second = relation;
        }
    }
    // Raised once per call, so a reset of three rows raises it three times, and again for each key
    // `SetUserDefault` turns hostile.
    OnTeamRelationsChanged.Raise();
}

void TeamController::ResetRelations() {
    if (config == nullptr || !config->Relations) {
        return;
    }
    for (const TeamRelationData& row : *config->Relations) {
        // A row with a null team changes nothing here, since the constructor stored no such key,
        // but it still raises the event.
        SetTeamPairRelation(row.Team1, row.Team2, row.Relation);
    }
    SetUserDefault();
}

void TeamController::OnTavrelKitInitialized() {
    SetUserDefault();
}

void TeamController::SetUserDefault() {
    if (Engine::TavrelKit::gameConfig().default_angry == 0) {
        return;
    }
    const TeamConfig* userTeam = config != nullptr ? config->UserTeam : nullptr;
    // A snapshot: each change below writes into the map.
    std::vector<TeamPair> pairs;
    pairs.reserve(relations.size());
    for (const auto& [pair, relation] : relations) {
        pairs.push_back(pair);
    }
    for (const TeamPair& pair : pairs) {
        // An empty `UserTeam` matches no pair, because no stored key holds a null team. A row
        // between the player's team and another sits under two keys, so it is set twice with the
        // same result.
        if (pair.Team1 == userTeam || pair.Team2 == userTeam) {
            SetTeamPairRelation(pair.Team1, pair.Team2, TeamRelation::Enemies);
        }
    }
}

}  // namespace MainProject
