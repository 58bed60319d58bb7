#include "units/fire/FlammableController.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject::FirePart {

TOWNHOLD_COMPONENT(FlammableController);

}  // namespace MainProject::FirePart
