#include "citylife/ai/FearOfKillerEstimation.h"

#include <limits>

#include "frame/context/InGameContext.h"
#include "frame/ids/IInGameObject.h"
#include "frame/tags/InGameContainer.h"
#include "frame/units/IUnit.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/stats/IUnitStats.h"

namespace MainProject {

TOWNHOLD_REFLECTED(DistanceToKillerEstimationConfig);

std::unique_ptr<Estimation> DistanceToKillerEstimationConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<FearOfKillerEstimation>(target, *this);
}

FearOfKillerEstimation::FearOfKillerEstimation(ISceneObject& target,
                                               const DistanceToKillerEstimationConfig& config)
    : EstimationUnitBase(target, config), stats(Unit() != nullptr ? Unit()->Stats() : nullptr) {}

void FearOfKillerEstimation::EvaluateScore() {
    Score = 0.0f;
    if (stats == nullptr || stats->KillersMemory().empty()) {
        return;
    }
    const InGameContext* context = InGameContext::Current.get();
    const InGameContainer* registry = context != nullptr ? context->Container.get() : nullptr;
    const auto& exclude = Config().ExcludeTags;
    const Engine::Vector3 from = Target().transform().Position();
    const IInGameObject* closest = nullptr;
    float bestSquared = std::numeric_limits<float>::max();
    for (const InGameObjectIdProxy& killer : stats->KillersMemory()) {
        const IInGameObject* object = killer.Value();
        if (object == nullptr) {
            continue;
        }
        if (!exclude.empty() && registry != nullptr && registry->HasAnyTag(object, exclude)) {
            continue;
        }
        const float squared = (object->transform().Position() - from).SqrMagnitude();
        if (squared < bestSquared) {
            closest = object;
            bestSquared = squared;
        }
    }
    if (closest != nullptr) {
        Score = EvaluateClamped(Config().DistanceCurve,
                                Engine::Vector3::Distance(closest->transform().Position(), from));
    }
}

}  // namespace MainProject
