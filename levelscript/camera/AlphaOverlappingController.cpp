#include "levelscript/camera/AlphaOverlappingController.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(AlphaOverlappingController);

}  // namespace MainProject
