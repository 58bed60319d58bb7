#include "levelscript/guidance/FindOffScreenHelpers.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(FindOffScreenTargetsArrowsHelper);
TOWNHOLD_COMPONENT(FindOffScreenWithTagHelper);
TOWNHOLD_COMPONENT(FindOffScreenFlamesHelper);

}  // namespace MainProject
