#include "citylife/waypoints/DistrictsManager.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(DistrictsManager);

}  // namespace MainProject
