/*
 * Scores the distance between the owner and the unit the player currently controls. That unit is
 * looked up again on each evaluation, so a change of unit shows in the next score.
 */
#include "citylife/ai/DistanceToUserEstimation.h"

#include "frame/context/InGameContext.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/control/UserUnitController.h"

namespace MainProject {

TOWNHOLD_REFLECTED(DistanceToUserEstimationConfig);

std::unique_ptr<Estimation> DistanceToUserEstimationConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<DistanceToUserEstimation>(target, *this);
}

void DistanceToUserEstimation::EvaluateScore() {
    Score = 0.0f;
    const InGameContext* context = InGameContext::Current.get();
    const UserUnitController* user = context != nullptr ? context->UserUnitController.Get() : nullptr;
    // A missing context, controller or unit all end here with 0; the availability test also guards
    // the dereference of Value() below.
    if (user == nullptr || !user->Current().Unit.IsAvailable()) {
        return;
    }
    const float distance = Engine::Vector3::Distance(user->Current().Unit.Value()->transform().Position(),
                                                     Target().transform().Position());
    Score = EvaluateClamped(Config().DistanceCurve, distance);
}

}  // namespace MainProject
