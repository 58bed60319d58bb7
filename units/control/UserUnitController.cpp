#include "units/control/UserUnitController.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(UserUnitController);

}  // namespace MainProject
