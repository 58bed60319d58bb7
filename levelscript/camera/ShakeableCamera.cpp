#include "levelscript/camera/ShakeableCamera.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(ShakeableCamera);

}  // namespace MainProject
