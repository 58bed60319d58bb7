/*
 * Registers both hook recorders as component types through the type registry.
 */
#include "support/HookRecorder.h"

#include "platform/data/TypeRegistry.h"

namespace Testing {

TOWNHOLD_COMPONENT(HookRecorder);
TOWNHOLD_COMPONENT(EarlyHookRecorder);

}  // namespace Testing
