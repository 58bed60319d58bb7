/*
 * Registers FakeLocomotionComponent as a component type, so template data can place it.
 */
#include "support/FakeLocomotion.h"

#include "platform/data/TypeRegistry.h"

namespace Testing {

TOWNHOLD_COMPONENT(FakeLocomotionComponent);

}  // namespace Testing
