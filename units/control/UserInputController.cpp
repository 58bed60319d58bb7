#include "units/control/UserInputController.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(UserInputController);

}  // namespace MainProject
