#include "frame/context/InGameContext.h"

#include "frame/inventory/UserInventoryController.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/pools/ParticlesPool.h"
#include "platform/core/Facilities.h"

// The constructor and destructor are defined with the top of the game (game/InGameContext.cpp), the one
// place that sees every service's type.

namespace MainProject {
namespace {

void Install() {}

// A test must never see the level of the one before it.
void Reset() {
    InGameContext::Current.reset();
}

}  // namespace

TOWNHOLD_FACILITY(InGameContext, &Install, &Reset);

std::unique_ptr<InGameContext> InGameContext::Current;

Shared::ObjectsPool& InGameContext::LevelObjectsPool() {
    if (Current != nullptr && Current->ObjectsPool) {
        return *Current->ObjectsPool;
    }
    return Shared::ObjectsPool::GetInstance();
}

Shared::ParticlesPool& InGameContext::LevelParticlesPool() {
    if (Current != nullptr && Current->ParticlesPool) {
        return *Current->ParticlesPool;
    }
    return Shared::ParticlesPool::GetInstance();
}

void InGameContext::SetInventoryController(std::unique_ptr<UserInventoryController> inventory) {
    inventoryController = std::move(inventory);
}

}  // namespace MainProject
