/*
 * Makes a single walk to a goal drawn once from the unit's position at the start, then ends. The
 * offset helper is static because the district walk uses it too, to scatter its goals around
 * waypoints.
 */
#include "citylife/ai/actions/MoveToRandomPointAiAction.h"

#include "citylife/ai/Estimation.h"
#include "citylife/ai/movement/MoveExtensions.h"
#include "frame/ids/ISceneObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(MoveToRandomPointAiActionConfig);

std::unique_ptr<AiAction> MoveToRandomPointAiActionConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<MoveToRandomPointAiAction>(target, *this);
}

Engine::Vector3 MoveToRandomPointAiAction::RandomFlatOffset(float range) {
    // Flattening happens before scaling and without normalizing: a sphere point (0.6, 0.8, 0)
    // becomes (0.6, 0, 0), which at range 10 is an offset of 6 units.
    Engine::Vector3 offset = Engine::Random::OnUnitSphere();
    offset.y = 0.0f;
    return offset * range;
}

StepSequence MoveToRandomPointAiAction::Implementation() {
    const Engine::Vector3 goal = Target().transform().Position() + RandomFlatOffset(Config().Range);
    co_yield MoveExtensions::MoveByNavigation(Unit(), goal, MoveExtensions::WithSample);
}

}  // namespace MainProject
