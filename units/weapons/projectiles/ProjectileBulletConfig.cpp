/*
 * Registers the bullet settings as a kind that assets can name.
 */
#include "units/weapons/projectiles/ProjectileBulletConfig.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject::WeaponPart {

TOWNHOLD_REFLECTED(ProjectileBulletConfig);

}  // namespace MainProject::WeaponPart
