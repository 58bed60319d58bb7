/*
 * Switches the level phase to InGame when the stage starts and leaves its ending to others;
 * without a context or state controller the phase is left alone.
 */
#include "levelscript/script/NarrativeStageInGame.h"

#include "frame/context/InGameContext.h"
#include "frame/objects/InGameStateController.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(NarrativeStageInGame);

void NarrativeStageInGame::StartStageImpl(const NarrativeStageStartOptions&) {
    if (InGameContext::Current != nullptr && InGameContext::Current->StateController != nullptr) {
        InGameContext::Current->StateController->Set(InGameState::InGame);
    }
}

}  // namespace MainProject
