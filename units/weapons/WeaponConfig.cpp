#include "units/weapons/WeaponConfig.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject::WeaponPart {

TOWNHOLD_REFLECTED(WeaponConfig);

}  // namespace MainProject::WeaponPart
