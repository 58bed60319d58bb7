/*
 * Registers the type behind the HUD's unit kinds as reflected data.
 */
#include "units/UnitTypeConfig.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject::UnitPart {

TOWNHOLD_REFLECTED(UnitTypeConfig);

}  // namespace MainProject::UnitPart
