#include "economy/flights/ItemFlyController.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(ItemFlyController);

}  // namespace MainProject
