#include "citylife/citizens/BanditTruck.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(BanditTruck);

}  // namespace MainProject
