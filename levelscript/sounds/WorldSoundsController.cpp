#include "levelscript/sounds/WorldSoundsController.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(WorldSoundsController);

}  // namespace MainProject
