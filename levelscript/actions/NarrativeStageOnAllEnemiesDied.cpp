/*
 * Stage actions that watch a set of linked enemies and act when none is left. The start collects
 * the handles and subscribes to their alive changes, and each change tests the whole list again.
 * Derived actions replace only the final step, OnAllDie, to finish the level or to choose between
 * that and completing the stage.
 */
#include "levelscript/actions/NarrativeStageOnAllEnemiesDied.h"

#include "citylife/citizens/BanditTruck.h"
#include "levelscript/actions/EnemyHandles.h"
#include "levelscript/actions/LevelFinish.h"
#include "levelscript/script/NarrativeStage.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(NarrativeStageOnAllEnemiesDied);
TOWNHOLD_COMPONENT(NarrativeStageOnAllEnemiesDiesFinishGame);
TOWNHOLD_COMPONENT(NarrativeStageOnAllEnemiesDiesTruckLogic);

void NarrativeStageOnAllEnemiesDied::OnStartStage() {
    // Has to come before the list is replaced: Unsubscribe walks the old handles, and any dropped
    // first would keep calling this action.
    Unsubscribe();
    enemies = linkedEnemiesHelper.GetEnemies();
    for (const UnitPart::UnitIdProxy& enemy : enemies) {
        if (enemy.HasValue()) {
            enemy.OnChangeAlive().Subscribe(this, &NarrativeStageOnAllEnemiesDied::OnEnemyChangeAlive);
        }
    }
    // Enemies all gone before the stage would otherwise wait for a change that never comes. Units not
    // yet revealed still hold theirs and are waited for.
    if (!EnemyHandles::AnyHoldsUnit(enemies)) {
        OnAllDie();
    }
}

void NarrativeStageOnAllEnemiesDied::OnEndStage() {
    Unsubscribe();
}

void NarrativeStageOnAllEnemiesDied::Unsubscribe() {
    for (const UnitPart::UnitIdProxy& enemy : enemies) {
        enemy.OnChangeAlive().UnsubscribeAll(this);
    }
}

void NarrativeStageOnAllEnemiesDied::OnEnemyChangeAlive(const UnitPart::UnitIdProxy&, bool) {
    TestAllDied();
}

void NarrativeStageOnAllEnemiesDied::TestAllDied() {
    // The unit and flag of the event are not used. With three enemies, two deaths change nothing
    // as long as the third is still available.
    if (!EnemyHandles::AnyAvailable(enemies)) {
        OnAllDie();
    }
}

void NarrativeStageOnAllEnemiesDied::OnAllDie() {
    if (NarrativeStage* stage = Stage()) {
        stage->CompleteStage();
    }
}

void NarrativeStageOnAllEnemiesDiesFinishGame::OnAllDie() {
    LevelFinish::FinishGame();
}

void NarrativeStageOnAllEnemiesDiesTruckLogic::OnAllDie() {
    const BanditTruck* van = truck.Get();
    // A missing truck counts like an empty one, so the level finishes.
    if (van != nullptr && van->HasAnyPassanger()) {
        if (NarrativeStage* stage = Stage()) {
            stage->CompleteStage();
        }
        return;
    }
    LevelFinish::FinishGame();
}

}  // namespace MainProject
