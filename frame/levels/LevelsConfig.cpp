/*
 * Registers the level order asset and looks up a level by name, in sequence order and passing over
 * empty entries.
 */
#include "frame/levels/LevelsConfig.h"

#include "frame/levels/LevelInfo.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(LevelsConfig);

const LevelInfo* LevelsConfig::FindLevelInfo(std::string_view name) const {
    for (const LevelInfo* level : LevelsSequence) {
        if (level != nullptr && level->Name() == name) {
            return level;
        }
    }
    return nullptr;
}

}  // namespace MainProject
