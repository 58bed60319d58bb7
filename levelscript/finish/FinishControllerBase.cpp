#include "levelscript/finish/FinishControllerBase.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(FinishControllerBase);

}  // namespace MainProject
