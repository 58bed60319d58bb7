#pragma once

#include <vector>

#include "citylife/citizens/UnitSpawnConfig.h"
#include "frame/units/UnitIdProxy.h"
#include "levelscript/actions/NarrativeStageActionBase.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace Engine {
class SceneObject;
}

namespace MainProject {

/// Spawns a timed wave of units as its stage starts and, when told to, completes the stage once all
/// of them are dead. The stage end stops the wave: units not yet spawned never appear.
class NarrativeStageActionSpawnUnits : public NarrativeStageActionBase {
public:
    /// Game seconds between two looks at whether the spawned units still live.
    static constexpr float ALIVE_CHECK_INTERVAL = 0.33f;

    struct SpawnData {
        Engine::Ref<Engine::SceneObject> SpawnPoint;  ///< world position and rotation of the unit
        const MainProject::UnitSpawnConfig* UnitSpawnConfig = nullptr;
        float DelayBefore = 0;  ///< game seconds before this unit

        template <class V>
        void VisitFields(V& visit) {
            visit("SpawnPoint", SpawnPoint);
            visit("UnitSpawnConfig", UnitSpawnConfig);
            visit("DelayBefore", DelayBefore);
        }
    };

    template <class V>
    void VisitFields(V& visit) {
        visit("spawnDatas", spawnDatas);
        visit("delayBefore", delayBefore);
        visit("CompleteStageWhenAllDead", CompleteStageWhenAllDead);
        visit("delayAfter", delayAfter);
    }

    /// Every unit spawned by this action, over all its runs (a handle empties when its unit dies).
    const std::vector<UnitPart::UnitIdProxy>& ActiveUnits() const { return activeUnits; }

protected:
    void OnStartStage() override;
    void OnEndStage() override;

private:
    Engine::Routine SpawnRoutine();
    bool AnyUnitHeld() const;

    std::vector<SpawnData> spawnDatas;
    float delayBefore = 0;  ///< game seconds before the first entry
    bool CompleteStageWhenAllDead = false;
    float delayAfter = 0;  ///< game seconds from the last death to the stage's end
    std::vector<UnitPart::UnitIdProxy> activeUnits;
    Engine::RoutineHandle routine;
};

}  // namespace MainProject
