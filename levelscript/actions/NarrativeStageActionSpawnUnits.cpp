#include "levelscript/actions/NarrativeStageActionSpawnUnits.h"

#include "citylife/citizens/UnitSpawnConfig.h"
#include "frame/units/IUnit.h"
#include "levelscript/script/NarrativeStage.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(NarrativeStageActionSpawnUnits);

void NarrativeStageActionSpawnUnits::OnStartStage() {
    StopRoutine(routine);
    if (GetObject().IsActiveInHierarchy()) {
        routine = StartRoutine(SpawnRoutine());
    }
}

void NarrativeStageActionSpawnUnits::OnEndStage() {
    StopRoutine(routine);
}

Engine::Routine NarrativeStageActionSpawnUnits::SpawnRoutine() {
    if (delayBefore > 0) {
        co_await Engine::WaitSeconds{delayBefore};
    }
    for (size_t i = 0; i < spawnDatas.size(); ++i) {
        const float wait = spawnDatas[i].DelayBefore;
        if (wait > 0) {
            co_await Engine::WaitSeconds{wait};
        }
        // Read again after the wait: the list is the action's own and never changes during play.
        const SpawnData& data = spawnDatas[i];
        Engine::SceneObject* point = data.SpawnPoint.Get();
        if (point == nullptr || data.UnitSpawnConfig == nullptr) {
            continue;
        }
        const Engine::Transform& pose = point->GetTransform();
        if (UnitPart::IUnit* unit = data.UnitSpawnConfig->SpawnOne(pose.Position(), pose.Rotation())) {
            activeUnits.emplace_back(*unit);
        }
    }
    if (!CompleteStageWhenAllDead) {
        co_return;
    }
    // The look follows the wait, so the stage ends within one interval (plus the delay) of the
    // last death, and one interval after a wave that spawned nobody.
    do {
        co_await Engine::WaitSeconds{ALIVE_CHECK_INTERVAL};
    } while (AnyUnitHeld());
    if (delayAfter > 0) {
        co_await Engine::WaitSeconds{delayAfter};
    }
    if (NarrativeStage* stage = Stage()) {
        stage->CompleteStage();
    }
}

bool NarrativeStageActionSpawnUnits::AnyUnitHeld() const {
    for (const UnitPart::UnitIdProxy& unit : activeUnits) {
        if (unit.HasValue()) {
            return true;
        }
    }
    return false;
}

}  // namespace MainProject
