/*
 * Applies the reflection macro to the relation table asset, whose fields sit in its header.
 */
#include "units/teams/TeamRelationConfig.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(TeamRelationConfig);

}  // namespace MainProject
