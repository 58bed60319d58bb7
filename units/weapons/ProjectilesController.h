#pragma once

namespace MainProject::WeaponPart {

/// The level's flying projectiles. One per level, made and owned by the level context.
class ProjectilesController {
public:
    ProjectilesController();
    ProjectilesController(const ProjectilesController&) = delete;
    ProjectilesController& operator=(const ProjectilesController&) = delete;
};

}  // namespace MainProject::WeaponPart
