/*
 * Makes a plain quest at each stage start and passes on the authored sound flag; the base
 * completes it at the stage's end.
 */
#include "levelscript/actions/NarrativeStageActionSimpleQuest.h"

#include "levelscript/quests/BaseQuest.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(NarrativeStageActionSimpleQuest);

std::shared_ptr<BaseQuest> NarrativeStageActionSimpleQuest::GenerateQuest() {
    auto quest = std::make_shared<BaseQuest>();
    quest->PlaySoundOnFinish = playSoundOnFinish;
    return quest;
}

}  // namespace MainProject
