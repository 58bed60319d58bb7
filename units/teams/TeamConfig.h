#pragma once

#include "platform/data/Reflected.h"

namespace MainProject {

/// A team's identity: a data-less asset compared by identity.
class TeamConfig : public Engine::Asset {
public:
    /// `Game::TeamController`'s answer for this team and the other; false before the controller exists.
    bool IsAllies(const TeamConfig* other) const;
    /// `Game::TeamController`'s answer for this team and the other; true before the controller exists.
    bool IsEnemies(const TeamConfig* other) const;

    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
