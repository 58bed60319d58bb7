/*
 * Registers the anchor key type as reflected data for the asset system.
 */
#include "units/HierarchyTransformIdConfig.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject::UnitPart {

TOWNHOLD_REFLECTED(HierarchyTransformIdConfig);

}  // namespace MainProject::UnitPart
