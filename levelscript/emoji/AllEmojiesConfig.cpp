/*
 * Registers the emoji table with the type registry; the table is plain data.
 */
#include "levelscript/emoji/AllEmojiesConfig.h"

#include "platform/data/Template.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Texture.h"

namespace MainProject {

TOWNHOLD_REFLECTED(AllEmojiesConfig);

}  // namespace MainProject
