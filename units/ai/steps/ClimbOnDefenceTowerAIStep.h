#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/nav/NavMeshPath.h"
#include "units/ai/SimpleAIStepBase.h"
#include "units/ai/SimpleAIStepConfigBase.h"

namespace MainProject::UnitPart {
class IUnitInputProvider;
}

namespace MainProject::SimpleAI {

class ITowerEntrance;

/// Walks a unit along a navigation path to a tower's entrance; pushed as a custom step by the tower.
class ClimbOnDefenceTowerAIStepConfig : public SimpleAIStepConfigBase {
public:
    float ReachDistance = 0.8f;  ///< squared world units: a corner this close (horizontally) is passed

    std::unique_ptr<SimpleAIStepBase> GenerateStepImplementation() const override;

    template <class V>
    void VisitFields(V& visit) {
        SimpleAIStepConfigBase::VisitFields(visit);
        visit("ReachDistance", ReachDistance);
    }
};

/// Never exits on its own: it raises `OnReached` at every update once the path is walked (a path the
/// mesh cannot connect counts as walked at once) until the tower pops it.
class ClimbOnDefenceTowerAIStep : public SimpleAIStepBase {
public:
    Engine::Event<> OnReached;

    void SetTowerBuilding(ITowerEntrance* tower);

    void Initialize(const SimpleAIStepConfigBase& config) override;
    bool AbleEnter() override { return true; }
    bool AbleExit() override { return false; }
    void Exit() override;
    void Update() override;
    const char* KindName() const override { return "ClimbOnDefenceTowerAIStep"; }

    bool HasPath() const { return hasPath; }
    int CurrentCornerId() const { return currentCornerId; }

private:
    void Plan();

    const ClimbOnDefenceTowerAIStepConfig* ClimbConfig = nullptr;
    UnitPart::IUnitInputProvider* inputProvider = nullptr;
    Engine::Ref<ITowerEntrance> towerBuilding;
    Engine::NavMeshPath path;  // reused between plans
    bool hasPath = false;
    int currentCornerId = 0;
    float lastRecalculatedPath = 0;  // game time stamp
};

}  // namespace MainProject::SimpleAI
