#pragma once

#include <string>

#include "economy/base/IWorkBuilding.h"
#include "platform/core/Component.h"

namespace MainProject::SimpleAI {
class SimpleAIStepConfigBase;
}

namespace MainProject {

/// A work building of the base. It registers with the level's base when it wakes (a building under a
/// build zone wakes when the zone is paid) and takes a survivor over by pushing custom steps onto the
/// survivor's step graph. The level's context must exist before it wakes.
class WorkBuildingBase : public Engine::Component, public IWorkBuilding {
public:
    const std::string& BuildingName() const override { return buildingName; }
    bool Busy() const override { return busy; }
    /// Busy; the kind puts the survivor at its post; then the work step is pushed.
    void TeleportSurvival(SurvivalUnitBase& survival) override;
    /// Busy; the walking step is pushed.
    void EscortSurvival(SurvivalUnitBase& survival) override;

    void Awake() override;

    const SimpleAI::SimpleAIStepConfigBase* WorkStateConfig() const { return workStateConfig; }

    template <class V>
    void VisitFields(V& visit) {
        visit("buildingName", buildingName);
        visit("climbStateConfig", climbStateConfig);
        visit("workStateConfig", workStateConfig);
    }

protected:
    /// Puts the survivor at its post at once.
    virtual void TeleportImplementation(SurvivalUnitBase& survival) = 0;
    /// The work step onto the survivor's graph, when the building has one.
    void PushWorkStep(SurvivalUnitBase& survival) const;

    bool busy = false;

private:
    std::string buildingName;
    const SimpleAI::SimpleAIStepConfigBase* climbStateConfig = nullptr;
    const SimpleAI::SimpleAIStepConfigBase* workStateConfig = nullptr;
};

}  // namespace MainProject
