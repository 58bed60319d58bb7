/*
 * Registers the PhysicsLayers type for reflection through the type registry's macro.
 */
#include "platform/physics/PhysicsLayers.h"

#include "platform/data/TypeRegistry.h"

namespace Engine {

TOWNHOLD_REFLECTED(PhysicsLayers);

}  // namespace Engine
