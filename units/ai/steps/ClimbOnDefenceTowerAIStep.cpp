/*
 * Steers a unit corner by corner along a navigation path to a tower's entrance and raises an event
 * at the end. The tower must be set before the first Update, since planning reads its entrance.
 * That first Update only plans; later ones pass a corner, steer toward it or report the end. Exit
 * drops the path, so a step run again plans from where the unit then stands.
 */
#include "units/ai/steps/ClimbOnDefenceTowerAIStep.h"

#include "frame/units/IUnit.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/nav/NavMesh.h"
#include "units/ai/steps/ITowerEntrance.h"
#include "units/ai/steps/StepTargets.h"
#include "units/movement/IUnitInputProvider.h"

namespace MainProject::SimpleAI {

TOWNHOLD_REFLECTED(ClimbOnDefenceTowerAIStepConfig);

std::unique_ptr<SimpleAIStepBase> ClimbOnDefenceTowerAIStepConfig::GenerateStepImplementation() const {
    auto step = std::make_unique<ClimbOnDefenceTowerAIStep>();
    step->Initialize(*this);
    return step;
}

namespace {
constexpr float REPLAN_STAMP_AHEAD = 0.3f;  // seconds of game time the re-plan stamp is set ahead
}

void ClimbOnDefenceTowerAIStep::Initialize(const SimpleAIStepConfigBase& config) {
    SimpleAIStepBase::Initialize(config);
    // Kept by pointer and read at each corner check, so the config must be of this type and
    // outlive the step.
    ClimbConfig = static_cast<const ClimbOnDefenceTowerAIStepConfig*>(&config);
    inputProvider = StepTargets::InputProviderOf(Unit);
}

void ClimbOnDefenceTowerAIStep::SetTowerBuilding(ITowerEntrance* tower) {
    towerBuilding = tower;
}

void ClimbOnDefenceTowerAIStep::Exit() {
    path.Clear();
    hasPath = false;
}

void ClimbOnDefenceTowerAIStep::Plan() {
    path.Clear();
    // Without a tower or a unit the path stays empty, which the next Update takes as the end
    // reached.
    if (const ITowerEntrance* tower = towerBuilding.Get(); tower != nullptr && Unit != nullptr) {
        Engine::NavMesh::CalculatePath(Unit->transform().Position(), tower->EnterPosition(), path);
    }
    hasPath = true;
    // Corner 0 is the start of the path, where the unit already stands.
    currentCornerId = 1;
    lastRecalculatedPath = Engine::Time::GameTime() + REPLAN_STAMP_AHEAD;
}

void ClimbOnDefenceTowerAIStep::Update() {
    if (!hasPath) {
        Plan();
        return;
    }
    if (lastRecalculatedPath > Engine::Time::GameTime()) {
        Plan();
    }
    const std::vector<Engine::Vector3>& corners = path.Corners();
    if (currentCornerId >= static_cast<int>(corners.size())) {
        StepTargets::Steer(inputProvider, std::nullopt);
        OnReached();
        return;
    }
    const Engine::Vector3 corner = corners[static_cast<size_t>(currentCornerId)];
    const Engine::Vector3 position = Unit != nullptr ? Unit->transform().Position() : corner;
    Engine::Vector3 flat = corner - position;
    flat.y = 0;
    // The left side is squared, so the default 0.8 passes a corner from about 0.89 units away.
    if (flat.SqrMagnitude() <= ClimbConfig->ReachDistance) {
        ++currentCornerId;
        return;
    }
    StepTargets::Steer(inputProvider, StepTargets::HorizontalDirection(position, corner));
}

}  // namespace MainProject::SimpleAI
