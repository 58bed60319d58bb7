#include "citylife/traffic/TrafficManager.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(TrafficManager);

}  // namespace MainProject
