#include "economy/base/BaseController.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(BaseController);

}  // namespace MainProject
