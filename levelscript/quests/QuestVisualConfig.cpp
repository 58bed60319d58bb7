/*
 * Registers QuestVisualConfig with the type registry, so data can name it.
 */
#include "levelscript/quests/QuestVisualConfig.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(QuestVisualConfig);

}  // namespace MainProject
