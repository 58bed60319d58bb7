/*
 * Rates the distance from a unit to a hiding zone through the asset's curve. The controller
 * closest to the owner is picked once, at construction, and is not chosen again when the owner
 * moves away; each evaluation asks it for the nearest zone from the current position.
 */
#include "citylife/ai/DistanceToHideZoneEstimation.h"

#include "citylife/hiding/HideAndSeekZonesController.h"
#include "citylife/waypoints/DistrictsManager.h"
#include "frame/context/InGameContext.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(DistanceToHideZoneEstimationConfig);

std::unique_ptr<Estimation> DistanceToHideZoneEstimationConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<DistanceToHideZoneEstimation>(target, *this);
}

namespace {

// Null without a game context or a districts manager; the estimation then scores 0.
HideAndSeekZonesController* ClosestHidingSpots(const ISceneObject& target) {
    const InGameContext* context = InGameContext::Current.get();
    const DistrictsManager* districts = context != nullptr ? context->DistrictsManager.Get() : nullptr;
    return districts != nullptr ? districts->GetClosestHideAndSeekZone(target.transform().Position())
                                : nullptr;
}

}  // namespace

DistanceToHideZoneEstimation::DistanceToHideZoneEstimation(ISceneObject& target,
                                                           const DistanceToHideZoneEstimationConfig& config)
    : EstimationUnitBase(target, config), hideZonesController(ClosestHidingSpots(target)) {}

void DistanceToHideZoneEstimation::EvaluateScore() {
    // Set first, so that every way out leaves a score. As an action's scores are multiplied, a 0
    // here brings the whole action to 0 whatever its other estimations say.
    Score = 0.0f;
    const HideAndSeekZonesController* spots = hideZonesController.Get();
    if (spots == nullptr) {
        return;
    }
    const Engine::Vector3 from = Target().transform().Position();
    const HideAndSeekZone* zone = spots->GetNearestZone(from, false, Unit());
    // A zone may come without a transform, which counts like no zone at all.
    const Engine::Transform* at = zone != nullptr ? zone->Transform() : nullptr;
    if (at != nullptr) {
        Score = EvaluateClamped(Config().DistanceCurve, Engine::Vector3::Distance(at->Position(), from));
    }
}

}  // namespace MainProject
