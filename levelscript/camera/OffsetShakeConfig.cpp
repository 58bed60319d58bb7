/*
 * Registers OffsetShakeConfig with the type registry and adds no behaviour.
 */
#include "levelscript/camera/OffsetShakeConfig.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(OffsetShakeConfig);

}  // namespace MainProject
