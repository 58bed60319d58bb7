/*
 * Forwards both relation questions to the game-wide controller with this team as the first side.
 * Without a controller even a team asked about itself is no ally.
 */
#include "units/teams/TeamConfig.h"

#include "frame/Game.h"
#include "platform/data/TypeRegistry.h"
#include "units/teams/TeamController.h"

namespace MainProject {

TOWNHOLD_REFLECTED(TeamConfig);

bool TeamConfig::IsAllies(const TeamConfig* other) const {
    return Game::TeamController != nullptr && Game::TeamController->IsAllies(this, other);
}

bool TeamConfig::IsEnemies(const TeamConfig* other) const {
    return Game::TeamController == nullptr || Game::TeamController->IsEnemies(this, other);
}

}  // namespace MainProject
