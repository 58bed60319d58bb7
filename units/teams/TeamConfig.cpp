#include "units/teams/TeamConfig.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(TeamConfig);

}  // namespace MainProject
