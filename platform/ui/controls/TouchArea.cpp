/*
 * Registers the touch-only graphic; all its behaviour comes from Graphic.
 */
#include "platform/ui/controls/TouchArea.h"

#include "platform/data/TypeRegistry.h"

namespace Engine {

TOWNHOLD_COMPONENT(TouchArea);

}  // namespace Engine
