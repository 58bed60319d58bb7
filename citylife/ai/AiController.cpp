#include "citylife/ai/AiController.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(AiController);

}  // namespace MainProject
