/*
 * Applies the reflection macro to the layer settings asset type.
 */
#include "platform/physics/layers/PhysicsLayers.h"

#include "platform/data/TypeRegistry.h"

namespace Engine {

TOWNHOLD_REFLECTED(PhysicsLayers);

}  // namespace Engine
