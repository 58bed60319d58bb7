/*
 * Makes the asset that carries one weapon stage known by type.
 */
#include "units/weapons/WeaponEventConfig.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject::WeaponPart {

TOWNHOLD_REFLECTED(WeaponEventConfig);

}  // namespace MainProject::WeaponPart
