/*
 * Registers the asset type that holds the see-through layer mask.
 */
#include "levelscript/camera/AlphaOverlappingConfig.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(AlphaOverlappingConfig);

}  // namespace MainProject
