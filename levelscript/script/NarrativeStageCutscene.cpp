/*
 * Runs a stage for as long as its timeline plays: starting it sets the cutscene phase and launches
 * a routine that plays the director, waits for it to stop and completes the stage. Completion from
 * outside takes the same exit, which also stops the director and the routine.
 */
#include "levelscript/script/NarrativeStageCutscene.h"

#include "frame/context/InGameContext.h"
#include "frame/objects/InGameStateController.h"
#include "platform/cutscene/PlayableDirector.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(NarrativeStageCutscene);

void NarrativeStageCutscene::StartStageImpl(const NarrativeStageStartOptions&) {
    if (InGameContext::Current != nullptr && InGameContext::Current->StateController != nullptr) {
        InGameContext::Current->StateController->Set(InGameState::CutScene);
    }
    // A routine left from an earlier entry would otherwise complete the stage during the new run.
    StopAllRoutines();
    StartRoutine(PlayRoutine());
}

Engine::Routine NarrativeStageCutscene::PlayRoutine() {
    // Entered again after it ended, the stage reopens for the length of its cutscene.
    SetIsEnded(false);
    if (Engine::PlayableDirector* director = cutsceneTimeLine.Get()) {
        director->Play();
    }
    while (true) {
        const Engine::PlayableDirector* director = cutsceneTimeLine.Get();
        // Looked up anew on each pass, so a missing or destroyed director ends the stage instead
        // of holding it open.
        if (director == nullptr || !director->IsPlaying()) {
            break;
        }
        co_await Engine::WaitEndOfFrame{};
    }
    SetIsEnded(true);
    CompleteStage();
}

void NarrativeStageCutscene::CompleteStage() {
    SetIsActive(false);
    SetIsEnded(true);
    if (Engine::PlayableDirector* director = cutsceneTimeLine.Get()) {
        director->Stop();
    }
    StopAllRoutines();
}

}  // namespace MainProject
