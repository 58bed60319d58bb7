/*
 * Registers InGameCameraOptionsConfig for reflection, with the Template type its fields use.
 */
#include "levelscript/camera/InGameCameraOptionsConfig.h"

#include "platform/data/Template.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(InGameCameraOptionsConfig);

}  // namespace MainProject
