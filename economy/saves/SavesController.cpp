#include "economy/saves/SavesController.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(SavesController);

}  // namespace MainProject
