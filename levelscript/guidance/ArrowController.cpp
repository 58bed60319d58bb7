#include "levelscript/guidance/ArrowController.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(ArrowController);

}  // namespace MainProject
