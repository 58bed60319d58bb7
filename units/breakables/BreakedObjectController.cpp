#include "units/breakables/BreakedObjectController.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(BreakedObjectController);

}  // namespace MainProject
