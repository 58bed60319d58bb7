#include "citylife/citizens/BanditTruck.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(BanditTruck);

void BanditTruck::OnClimbCompleted(Engine::SceneObject& climber) {
    // The flag is set first: switching the climber off runs its disable hooks, and the level script's
    // watch tests the van on that alive change.
    hasAnyPassanger = true;
    climber.SetActive(false);
}

}  // namespace MainProject
