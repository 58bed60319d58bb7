#pragma once

#include <string>

#include "economy/base/SurvivalUnitState.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace MainProject::SimpleAI {
class SimpleAIController;
}
namespace MainProject::UnitPart {
class IUnit;
}

namespace MainProject {

class IWorkBuilding;

/// A survivor of the base, beside the step-graph AI of its unit. Whether it was rescued and where it
/// works are stored in the settings store under its `unitName`, so that a later play of the level puts
/// it straight back at its post. The level's context must exist before it wakes.
class SurvivalUnitBase : public Engine::Component {
public:
    void Awake() override;
    void Start() override;

    /// Takes the building: walked to (an escort) or, with `force`, put there at once. The building's
    /// name is stored and the store written at once.
    void SetWork(IWorkBuilding& building, bool force);
    /// The rescue: stores the rescued key and writes the store at once, so a rescue is never lost to a
    /// quit before the next save. A survivor already at work stays at work. Called from data.
    void MarkAsSaved();

    const std::string& UnitName() const { return unitName; }
    SurvivalUnitState State() const { return state; }
    /// The building it works in, or null.
    IWorkBuilding* Work() const { return work.Get(); }
    SimpleAI::SimpleAIController* AIController() const { return aiController.Get(); }
    UnitPart::IUnit* Unit() const;
    /// The settings key of the rescue: `unitName` + "St".
    std::string SavedName() const { return unitName + "St"; }
    /// The settings key of the building's name: `unitName` + "Work".
    std::string UnitWorkName() const { return unitName + "Work"; }

    template <class V>
    void VisitFields(V& visit) {
        visit("unitName", unitName);
    }

private:
    std::string unitName;
    SurvivalUnitState state = SurvivalUnitState::NotSaved;
    Engine::Ref<IWorkBuilding> work;
    Engine::Ref<SimpleAI::SimpleAIController> aiController;
};

}  // namespace MainProject
