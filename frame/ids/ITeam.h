#pragma once

namespace MainProject {

class TeamConfig;

/// Anything that belongs to a team (units, cars, resource nodes); each kind stores its own team.
class ITeam {
public:
    virtual ~ITeam() = default;
    /// Null for a thing without a team.
    virtual const TeamConfig* Team() const = 0;
    virtual void SetTeam(const TeamConfig* team) = 0;
};

}  // namespace MainProject
