/*
 * Two stage actions that write a level-wide setting at stage start and may write it again at the
 * end: the pause of the flammable update and the player's respawn target. Both reach their
 * controller through the current level context and do nothing without it. The previous setting is
 * not saved, so the end writes a configured or empty value instead of restoring one.
 */
#include "levelscript/actions/NarrativeStageHeldSwitches.h"

#include "frame/context/InGameContext.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "units/control/UserUnitController.h"
#include "units/fire/FlammableController.h"

namespace MainProject {

TOWNHOLD_COMPONENT(NarrativeStageActionFlammableControl);
TOWNHOLD_COMPONENT(NarrativeStageActionRegisterSpawnPoint);

namespace {

void SetFirePause(bool paused) {
    if (InGameContext::Current == nullptr) {
        return;
    }
    if (FirePart::FlammableController* fires = InGameContext::Current->FlammableController.Get()) {
        fires->SetPauseFlammableUpdate(paused);
    }
}

UserUnitController* Player() {
    return InGameContext::Current != nullptr ? InGameContext::Current->UserUnitController.Get() : nullptr;
}

}  // namespace

void NarrativeStageActionFlammableControl::OnStartStage() {
    SetFirePause(onStartPauseFlammableUpdate);
}

void NarrativeStageActionFlammableControl::OnEndStage() {
    // With the defaults, true at the start and false here, the pause lasts as long as the stage;
    // with both true it stays on afterwards.
    SetFirePause(onEndPauseFlammableUpdate);
}

void NarrativeStageActionRegisterSpawnPoint::OnStartStage() {
    Engine::SceneObject* point = spawnTransform.Get();
    UserUnitController* player = Player();
    if (point != nullptr && player != nullptr) {
        player->RegisterRespawnTarget(&point->GetTransform());
    }
}

void NarrativeStageActionRegisterSpawnPoint::OnEndStage() {
    UserUnitController* player = Player();
    if (onlyOnStage && player != nullptr) {
        player->RegisterRespawnTarget(nullptr);
    }
}

}  // namespace MainProject
