/*
 * Registers the component type; its behaviour is defined inline in the class.
 */
#include "units/movement/BaseUnitInputProvider.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject::UnitPart {

TOWNHOLD_COMPONENT(BaseUnitInputProvider);

}  // namespace MainProject::UnitPart
