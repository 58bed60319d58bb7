#include "units/weapons/ProjectilesController.h"

namespace MainProject::WeaponPart {

ProjectilesController::ProjectilesController() = default;

}  // namespace MainProject::WeaponPart
