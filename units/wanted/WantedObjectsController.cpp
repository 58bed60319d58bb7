#include "units/wanted/WantedObjectsController.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(WantedObjectsController);

}  // namespace MainProject
