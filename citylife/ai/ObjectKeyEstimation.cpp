/*
 * Chooses between two configured scores by whether a tag is held. EvaluateScore first rejects
 * unknown modes, then IsHeld asks the current context's tag registry about the scene, the owner or
 * the player's unit.
 */
#include "citylife/ai/ObjectKeyEstimation.h"

#include "frame/context/InGameContext.h"
#include "frame/tags/InGameContainer.h"
#include "platform/data/TypeRegistry.h"
#include "units/control/UserUnitController.h"

namespace MainProject {

TOWNHOLD_REFLECTED(ObjectTagEstimationConfig);

std::unique_ptr<Estimation> ObjectTagEstimationConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<ObjectKeyEstimation>(target, *this);
}

void ObjectKeyEstimation::EvaluateScore() {
    const ObjectTagEstimationConfig::Mode mode = Config().CheckMode;
    // The mode is authored as a number and may match no enumerator. Such a mode scores 0 and not
    // FalseScore: with FalseScore at 0.3, mode 5 still gives 0.
    if (mode != ObjectTagEstimationConfig::Mode::AnyObjectInScene &&
        mode != ObjectTagEstimationConfig::Mode::BrainOwner &&
        mode != ObjectTagEstimationConfig::Mode::UserUnit) {
        Score = 0.0f;
        return;
    }
    Score = IsHeld() ? Config().TrueScore : Config().FalseScore;
}

bool ObjectKeyEstimation::IsHeld() const {
    const InGameContext* context = InGameContext::Current.get();
    const InGameContainer* registry = context != nullptr ? context->Container.get() : nullptr;
    const ObjectTag* tag = Config().Tag;
    // Without a registry nothing counts as held, so the result is FalseScore.
    if (registry == nullptr) {
        return false;
    }
    switch (Config().CheckMode) {
        case ObjectTagEstimationConfig::Mode::AnyObjectInScene:
            return registry->GetCount(tag) > 0;
        case ObjectTagEstimationConfig::Mode::BrainOwner:
            return tag != nullptr && registry->HasTag(&Target(), tag);
        case ObjectTagEstimationConfig::Mode::UserUnit: {
            const UserUnitController* user = context->UserUnitController.Get();
            const UnitPart::IUnit* unit = user != nullptr ? user->Current().Unit.Value() : nullptr;
            // A player without a unit also leads to FalseScore.
            return unit != nullptr && tag != nullptr && registry->HasTag(unit, tag);
        }
    }
    // Reached only for a mode outside the enum, which EvaluateScore has already turned away.
    return false;
}

}  // namespace MainProject
