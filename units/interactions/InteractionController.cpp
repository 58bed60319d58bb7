#include "units/interactions/InteractionController.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(InteractionController);

}  // namespace MainProject
