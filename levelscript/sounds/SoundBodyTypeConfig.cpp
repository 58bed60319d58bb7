/*
 * Registers the body type asset with the type registry.
 */
#include "levelscript/sounds/SoundBodyTypeConfig.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(SoundBodyTypeConfig);

}  // namespace MainProject
