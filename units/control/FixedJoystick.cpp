/*
 * Registers a stick that inherits all its behaviour from `Joystick`.
 */
#include "units/control/FixedJoystick.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(FixedJoystick);

}  // namespace MainProject
