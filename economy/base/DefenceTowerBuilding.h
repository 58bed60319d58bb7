#pragma once

#include "economy/base/WorkBuildingBase.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "units/ai/steps/ITowerEntrance.h"

namespace Engine {
class PlayableDirector;
}
namespace MainProject::SimpleAI {
class ClimbOnDefenceTowerAIStep;
class ClimbOnDefenceTowerAIStepConfig;
}  // namespace MainProject::SimpleAI
namespace MainProject::WeaponPart {
class WeaponConfig;
}

namespace MainProject {

/// A defence tower: the survivor walks to the foot of its ladder, climbs it in a cutscene, then stands
/// on the platform with the tower's weapon, shooting whatever its work step aims at. Both offsets are
/// from the tower's position in world axes.
class DefenceTowerBuilding : public WorkBuildingBase, public SimpleAI::ITowerEntrance {
public:
    void Awake() override;
    void Update() override;
    /// Busy; the survivor gets the walk to the ladder as its custom step.
    void EscortSurvival(SurvivalUnitBase& survival) override;

    Engine::Vector3 EnterPosition() const override;
    /// The survivor's post in world space.
    Engine::Vector3 WorkPosition() const;
    /// False while the climbing cutscene of a survivor plays.
    bool IsCompleted() const { return isCompleted; }
    SurvivalUnitBase* ActiveSurvival() const { return activeSurvival.Get(); }
    Engine::PlayableDirector* TimelineDirector() const { return timelineDirector.Get(); }

    template <class V>
    void VisitFields(V& visit) {
        WorkBuildingBase::VisitFields(visit);
        visit("drawGizmos", drawGizmos);
        visit("workPosition", workPosition);
        visit("enterPosition", enterPosition);
        visit("weaponConfig", weaponConfig);
        visit("enterStateConfig", enterStateConfig);
        visit("timelineDirector", timelineDirector);
    }

protected:
    /// On the post, kinematic, facing the tower's forward, parented under the tower, with the weapon.
    void TeleportImplementation(SurvivalUnitBase& survival) override;

private:
    /// The survivor stands at the ladder: the walk is popped and the climbing cutscene starts.
    void OnReached();
    void FinishClimb();

    bool drawGizmos = false;
    Engine::Vector3 workPosition;
    Engine::Vector3 enterPosition;
    const WeaponPart::WeaponConfig* weaponConfig = nullptr;
    const SimpleAI::ClimbOnDefenceTowerAIStepConfig* enterStateConfig = nullptr;
    SimpleAI::ClimbOnDefenceTowerAIStep* activeStep = nullptr;  // owned by the survivor's step graph
    Engine::Ref<SurvivalUnitBase> activeSurvival;
    Engine::Ref<Engine::PlayableDirector> timelineDirector;
    bool isCompleted = true;
};

}  // namespace MainProject
