/*
 * Scores how close the owner is to a usable interaction point. The candidates are the objects
 * registered under the configured tag in the current game context, one of them is picked, and its
 * distance is read through the curve. The score starts at 0, so each early return leaves a valid
 * result and not an empty one, which GetScore would log as an error.
 */
#include "citylife/ai/DistanceToInteractionPointEstimation.h"

#include <limits>

#include "citylife/citizens/UnitInteractionPoint.h"
#include "frame/context/InGameContext.h"
#include "frame/tags/InGameContainer.h"
#include "frame/units/IUnit.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(DistanceToInteractionPointEstimationConfig);

std::unique_ptr<Estimation> DistanceToInteractionPointEstimationConfig::CreateInstance(
    ISceneObject& target) const {
    // The estimation keeps a pointer to this asset, so the asset must outlive it.
    return std::make_unique<DistanceToInteractionPointEstimation>(target, *this);
}

namespace {

bool IsOccupiedBy(const UnitInteractionPoint& point, const UnitPart::IUnit* unit) {
    for (const UnitPart::UnitIdProxy& occupant : point.Occupants) {
        if (occupant.Equals(unit)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void DistanceToInteractionPointEstimation::EvaluateScore() {
    Score = 0.0f;
    const InGameContext* context = InGameContext::Current.get();
    const InGameContainer* registry = context != nullptr ? context->Container.get() : nullptr;
    const ObjectTagHolders* holders =
        registry != nullptr ? registry->GetObjectsByTag(Config().TargetObjectsTag) : nullptr;
    const UnitPart::IUnit* unit = Unit();
    if (holders == nullptr || holders->Count() == 0 || unit == nullptr) {
        return;
    }
    const Engine::Vector3 from = Target().transform().Position();
    float bestSquared = std::numeric_limits<float>::max();
    const UnitInteractionPoint* taken = nullptr;
    for (ISceneObject* thing : *holders) {
        if (thing == nullptr) {
            continue;
        }
        const float squared = (thing->transform().Position() - from).SqrMagnitude();
        // Distance is tested before the cast and the occupancy checks, so it applies to the unit's
        // own point too: with a free point taken at 3 m (9 squared), an own point at 5 m (25) is
        // skipped and does not end the loop. Equal distances pass, so the later of two free points
        // wins.
        if (squared > bestSquared) {
            continue;
        }
        const auto* point = dynamic_cast<const UnitInteractionPoint*>(thing);
        if (point == nullptr) {
            continue;
        }
        if (point->Occupants.empty()) {
            if (point->CanInteract(*unit)) {
                taken = point;
                bestSquared = squared;
            }
        } else if (IsOccupiedBy(*point, unit)) {
            taken = point;
            break;
        }
    }
    if (taken != nullptr) {
        // The square root is taken only for the chosen point, because the curve expects metres.
        const float distance = Engine::Vector3::Distance(taken->transform().Position(), from);
        Score = EvaluateClamped(Config().DistanceCurve, distance);
    }
}

}  // namespace MainProject
