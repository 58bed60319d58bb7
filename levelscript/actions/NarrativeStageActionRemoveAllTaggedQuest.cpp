/*
 * Makes a quest over a set of tags and, if enabled, starts the off-screen sign for the same tags.
 */
#include "levelscript/actions/NarrativeStageActionRemoveAllTaggedQuest.h"

#include "levelscript/actions/OffScreenIndicator.h"
#include "levelscript/guidance/FindOffScreenHelpers.h"
#include "levelscript/quests/RemoveAllTaggedQuest.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(NarrativeStageActionRemoveAllTaggedQuest);

std::shared_ptr<BaseQuest> NarrativeStageActionRemoveAllTaggedQuest::GenerateQuest() {
    if (showOffscreenTargets) {
        // Runs inside `GenerateQuest`, so the sign's search starts before the base makes the quest
        // active.
        LevelOffScreenIndicator<FindOffScreenWithTagHelper>("FindOffScreenWithTagHelper")
            .StartSearchForTargets(hostagesTags, TargetIndicatorSkin::Sign, true);
    }
    return std::make_shared<RemoveAllTaggedQuest>(*this, hostagesTags);
}

}  // namespace MainProject
