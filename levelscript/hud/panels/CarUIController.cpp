#include "levelscript/hud/panels/CarUIController.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject::UiPart {

TOWNHOLD_COMPONENT(CarUIController);

}  // namespace MainProject::UiPart
