#include "frame/context/InGameContext.h"
#include "levelscript/quests/BaseQuest.h"
#include "levelscript/quests/QuestsController.h"
#include "platform/core/LaunchHooks.h"
#include "platform/runner/RunReport.h"

namespace MainProject {
namespace {

// "quest": the active quest as the HUD shows it; null without a level or a quest.
Engine::Json QuestSection() {
    const InGameContext* context = InGameContext::Current.get();
    const BaseQuest* quest = context != nullptr && context->QuestsController != nullptr
                                 ? context->QuestsController->ActiveQuest()
                                 : nullptr;
    if (quest == nullptr) {
        return Engine::Json();
    }
    return {{"name", quest->QuestName()},
            {"current", quest->QuestCurrentValue()},
            {"destination", quest->QuestDestinationValue()}};
}

void AddQuestReport() {
    Engine::RunReport::SetSection("quest", &QuestSection);
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddQuestReport);

}  // namespace MainProject
