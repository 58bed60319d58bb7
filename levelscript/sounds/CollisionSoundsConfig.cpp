/*
 * Registers the collision sound tables with the type registry; the data lives in the header.
 */
#include "levelscript/sounds/CollisionSoundsConfig.h"

#include "frame/sound/receivers/SoundEventConfig.h"
#include "levelscript/sounds/SoundBodyTypeConfig.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(CollisionSoundsConfig);

}  // namespace MainProject
