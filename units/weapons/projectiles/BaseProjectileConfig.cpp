#include "units/weapons/projectiles/BaseProjectileConfig.h"

namespace MainProject::WeaponPart {

// Only the kinds are authored, so the base has no registration.
BaseProjectileConfig::~BaseProjectileConfig() = default;

}  // namespace MainProject::WeaponPart
