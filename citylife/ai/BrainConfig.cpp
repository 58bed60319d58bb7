#include "citylife/ai/BrainConfig.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(BrainConfig);

}  // namespace MainProject
