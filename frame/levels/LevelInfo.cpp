/*
 * Registers the level asset type; its behaviour is in the header.
 */
#include "frame/levels/LevelInfo.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(LevelInfo);

}  // namespace MainProject
