#include "citylife/cars/CarObject.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(CarObject);

}  // namespace MainProject
