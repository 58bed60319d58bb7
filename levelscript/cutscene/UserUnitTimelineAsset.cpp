/*
 * Switches the current level's stick input off while a player clip runs and back on afterwards.
 * Each frame looks the input up through the level context, so the bound object is ignored, and a
 * pause or destruction hands it back.
 */
#include "levelscript/cutscene/UserUnitTimelineAsset.h"

#include "frame/context/InGameContext.h"
#include "platform/cutscene/TimelineAsset.h"
#include "platform/data/TypeRegistry.h"
#include "units/control/UserInputController.h"

namespace MainProject {

TOWNHOLD_REFLECTED(UserUnitTimelineAsset);
TOWNHOLD_TRACK_KIND(UserUnitTimelineTrack);

std::unique_ptr<Engine::PlayableBehaviour> UserUnitTimelineAsset::CreateBehaviour() const {
    auto behaviour = std::make_unique<UserUnitTimelineBehaviour>();
    behaviour->DisableMoveInput = disableMoveInput;
    return behaviour;
}

void UserUnitTimelineBehaviour::ProcessFrame(Engine::SceneObject*, float, const Engine::FrameInfo&) {
    UserInputController* current =
        InGameContext::Current != nullptr ? InGameContext::Current->UserInputController : nullptr;
    // The former input is switched on before the reference moves to the new one; after that it
    // could no longer be reached from here.
    if (inGameContext.Get() != current) {
        GiveBack();
    }
    inGameContext = current;
    if (DisableMoveInput && current != nullptr) {
        current->IsActive = false;
    }
}

void UserUnitTimelineBehaviour::OnBehaviourPause(const Engine::FrameInfo& info) {
    if (info.EffectivePlayState != Engine::PlayState::Playing) {
        GiveBack();
    }
}

void UserUnitTimelineBehaviour::OnPlayableDestroy() {
    GiveBack();
}

void UserUnitTimelineBehaviour::GiveBack() {
    // Null before the first processed frame or when there was no level context, and then there is
    // nothing to switch on.
    if (UserInputController* input = inGameContext.Get()) {
        input->IsActive = true;
    }
}

}  // namespace MainProject
