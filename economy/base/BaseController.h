#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace MainProject {

class IWorkBuilding;
class SurvivalUnitBase;

/// The player's base: its rescued survivors and the work buildings they are sent to. Every think delay
/// of game time each idle rescued survivor, in registration order, is given the first free building.
/// Survivors and buildings register when they wake; a survivor destroyed later is skipped.
class BaseController : public Engine::Component {
public:
    static constexpr float THINK_DELAY = 0.3f;  ///< seconds of game time between two assignment passes

    void Update() override;

    void RegisterSurvival(SurvivalUnitBase& survival);
    /// Appends; a survivor waiting for this building's name is put to work in it at once.
    void RegisterBuilding(IWorkBuilding& building);
    /// Gives the survivor the first registered building of that name. With `force` and no such
    /// building yet, the survivor waits for it to register (one survivor per name); without, an error.
    void SetWork(const std::string& workName, SurvivalUnitBase& survival, bool force);
    /// Refuses with an error a busy building or a survivor already at work; else the survivor's own
    /// `SetWork`.
    void SetWork(IWorkBuilding& building, SurvivalUnitBase& survival, bool force);
    /// One assignment pass.
    void AssignIdleSurvivals();

    const std::vector<Engine::Ref<IWorkBuilding>>& Buildings() const { return buildings; }
    const std::vector<Engine::Ref<SurvivalUnitBase>>& Survivals() const { return survivals; }
    /// The survivor waiting for a building of that name, or null.
    SurvivalUnitBase* WaitingFor(const std::string& workName) const;
    /// Game time of the next assignment pass.
    float LastThinkTime() const { return lastThinkTime; }

    template <class V>
    void VisitFields(V&) {}

private:
    IWorkBuilding* FirstFreeBuilding() const;

    std::vector<Engine::Ref<IWorkBuilding>> buildings;
    std::vector<Engine::Ref<SurvivalUnitBase>> survivals;
    std::map<std::string, Engine::Ref<SurvivalUnitBase>> estimatedBuildings;
    float lastThinkTime = 0;
};

}  // namespace MainProject
