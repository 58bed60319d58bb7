/*
 * Registers the tag asset type with the platform's type registry.
 */
#include "frame/tags/ObjectTag.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(ObjectTag);

}  // namespace MainProject
