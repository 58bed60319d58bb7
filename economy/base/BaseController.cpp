/*
 * Matches idle survivors with free work buildings and carries out direct orders by building name.
 * Update runs a pass at intervals; passes and orders both end in the SetWork that takes a
 * building, which checks both sides before handing over to the survivor. A forced order for a
 * building not registered yet is kept in estimatedBuildings under its name until RegisterBuilding
 * finds it there.
 */
#include "economy/base/BaseController.h"

#include "economy/base/IWorkBuilding.h"
#include "economy/base/SurvivalUnitBase.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(BaseController);

void BaseController::Update() {
    // lastThinkTime holds the time of the next pass: one run at 10.0 sets it to 10.3, and frames
    // before that return here. After a long frame a single pass runs, with no catching up.
    if (Engine::Time::GameTime() < lastThinkTime) {
        return;
    }
    lastThinkTime = Engine::Time::GameTime() + THINK_DELAY;
    AssignIdleSurvivals();
}

void BaseController::AssignIdleSurvivals() {
    // Indexed: a survivor put to work may register more buildings or survivors on the way.
    for (size_t i = 0; i < survivals.size(); ++i) {
        SurvivalUnitBase* survival = survivals[i].Get();
        if (survival == nullptr || survival->State() != SurvivalUnitState::NotBusy) {
            continue;
        }
        // Searched anew for each idle survivor, as the last one may have made its building busy;
        // once none is free, the rest of the pass could not place anyone either.
        IWorkBuilding* building = FirstFreeBuilding();
        if (building == nullptr) {
            return;
        }
        SetWork(*building, *survival, false);
    }
}

IWorkBuilding* BaseController::FirstFreeBuilding() const {
    for (const Engine::Ref<IWorkBuilding>& ref : buildings) {
        if (IWorkBuilding* building = ref.Get(); building != nullptr && !building->Busy()) {
            return building;
        }
    }
    return nullptr;
}

void BaseController::RegisterSurvival(SurvivalUnitBase& survival) {
    survivals.emplace_back(&survival);
}

void BaseController::RegisterBuilding(IWorkBuilding& building) {
    buildings.emplace_back(&building);
    const auto waiting = estimatedBuildings.find(building.BuildingName());
    if (waiting == estimatedBuildings.end()) {
        return;
    }
    SurvivalUnitBase* survival = waiting->second.Get();
    // The pointer is read first because erasing destroys the entry, and the entry goes before
    // SetWork, which may register more buildings and so change the map.
    estimatedBuildings.erase(waiting);
    if (survival != nullptr) {
        SetWork(building, *survival, true);
    }
}

void BaseController::SetWork(const std::string& workName, SurvivalUnitBase& survival, bool force) {
    for (const Engine::Ref<IWorkBuilding>& ref : buildings) {
        if (IWorkBuilding* building = ref.Get();
            building != nullptr && building->BuildingName() == workName) {
            SetWork(*building, survival, force);
            return;
        }
    }
    if (!force) {
        Engine::Log::Error("Did'nt find work = " + workName);
        return;
    }
    Engine::Ref<SurvivalUnitBase>& waiting = estimatedBuildings[workName];
    // A new entry starts empty, and one whose survivor is gone reads as null; both can be taken,
    // as can the survivor's own.
    if (SurvivalUnitBase* other = waiting.Get(); other != nullptr && other != &survival) {
        Engine::Log::Error("Building already awaited! " + workName);
        return;
    }
    waiting = &survival;
}

void BaseController::SetWork(IWorkBuilding& building, SurvivalUnitBase& survival, bool force) {
    if (building.Busy()) {
        Engine::Log::Error("Building already busy! " + building.BuildingName());
        return;
    }
    if (survival.State() == SurvivalUnitState::OnWork || survival.Work() != nullptr) {
        Engine::Log::Error("Survival already on work! " + survival.UnitName());
        return;
    }
    survival.SetWork(building, force);
}

SurvivalUnitBase* BaseController::WaitingFor(const std::string& workName) const {
    const auto waiting = estimatedBuildings.find(workName);
    return waiting != estimatedBuildings.end() ? waiting->second.Get() : nullptr;
}

}  // namespace MainProject
