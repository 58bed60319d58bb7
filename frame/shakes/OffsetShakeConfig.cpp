/*
 * Registers the offset shake type; its fields are described in the header.
 */
#include "frame/shakes/OffsetShakeConfig.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(OffsetShakeConfig);

}  // namespace MainProject
