/*
 * Makes a quest about fires and, if enabled, first hands the level's flammables to the off-screen
 * indicator. The list is gathered anew at each stage start from the context's flammable
 * controller.
 */
#include "levelscript/actions/NarrativeStageActionTurnFireQuest.h"

#include <vector>

#include "frame/context/InGameContext.h"
#include "levelscript/actions/OffScreenIndicator.h"
#include "levelscript/guidance/FindOffScreenHelpers.h"
#include "levelscript/quests/TurnFireQuest.h"
#include "platform/data/TypeRegistry.h"
#include "units/fire/FlammableController.h"
#include "units/fire/IFlammable.h"

namespace MainProject {

TOWNHOLD_COMPONENT(NarrativeStageActionTurnFireQuest);

std::shared_ptr<BaseQuest> NarrativeStageActionTurnFireQuest::GenerateQuest() {
    if (showOffscreenTargets) {
        std::vector<FirePart::IFlammable*> flammables;
        const FirePart::FlammableController* fires =
            InGameContext::Current != nullptr ? InGameContext::Current->FlammableController.Get() : nullptr;
        // Without a context or controller the list stays empty; the indicator is still called and
        // the quest still made.
        if (fires != nullptr) {
            for (const Engine::Ref<FirePart::IFlammable>& flammable : fires->AllFlammables()) {
                // Drops empty references, so the list holds no null pointers. Whether something
                // burns is not tested here: every flammable still present is passed on.
                if (flammable) {
                    flammables.push_back(flammable.Get());
                }
            }
        }
        LevelOffScreenIndicator<FindOffScreenFlamesHelper>("FindOffScreenFlamesHelper")
            .StartSearchForTargets(flammables, TargetIndicatorSkin::Fire);
    }
    return std::make_shared<TurnFireQuest>(*this);
}

}  // namespace MainProject
