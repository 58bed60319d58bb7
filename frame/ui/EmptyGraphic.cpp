/*
 * Registers the component; its whole behaviour sits in the header.
 */
#include "frame/ui/EmptyGraphic.h"

#include "platform/data/TypeRegistry.h"

namespace Shared::Helpers {

TOWNHOLD_COMPONENT(EmptyGraphic);

}  // namespace Shared::Helpers
