/*
 * Applies the component macro to TouchArea and defines no methods.
 */
#include "platform/ui/TouchArea.h"

#include "platform/data/TypeRegistry.h"

namespace Engine {

TOWNHOLD_COMPONENT(TouchArea);

}  // namespace Engine
