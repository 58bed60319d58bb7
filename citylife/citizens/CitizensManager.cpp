#include "citylife/citizens/CitizensManager.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(CitizensManager);

}  // namespace MainProject
