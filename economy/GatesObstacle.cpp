/*
 * Registers GatesObstacle as a component type; it adds no behaviour of its own.
 */
#include "economy/GatesObstacle.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(GatesObstacle);

}  // namespace MainProject
