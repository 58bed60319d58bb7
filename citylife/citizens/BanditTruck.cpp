#include "citylife/citizens/BanditTruck.h"

#include "platform/data/TypeRegistry.h"
#include "units/parkour/ParkourObstacleVan.h"

namespace MainProject {

TOWNHOLD_COMPONENT(BanditTruck);

void BanditTruck::Start() {
    ParkourObstacleVan* step = GetComponentInChildren<ParkourObstacleVan>(true);
    if (step == nullptr) {
        return;
    }
    boardingStep = step;
    step->OnClimbCompleted.Subscribe(this,
                                     [this](Engine::SceneObject& climber) { OnClimbCompleted(climber); });
}

void BanditTruck::OnDestroy() {
    if (ParkourObstacleVan* step = boardingStep.Get()) {
        step->OnClimbCompleted.UnsubscribeAll(this);
    }
}

void BanditTruck::OnClimbCompleted(Engine::SceneObject& climber) {
    // The flag is set first: switching the climber off runs its disable hooks, and the level script's
    // watch tests the van on that alive change.
    hasAnyPassanger = true;
    climber.SetActive(false);
}

}  // namespace MainProject
