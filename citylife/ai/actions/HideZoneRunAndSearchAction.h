#pragma once

#include "citylife/ai/AiActionUnitBase.h"
#include "platform/core/Ref.h"

namespace MainProject {

class HideAndSeekZonesController;

/// Running to a free hiding spot of the nearest district, preferring one away from the player and
/// turning aside from the player on the way. It claims nothing: staying at the spot does.
class HideZoneRunAndSearchActionConfig : public AiActionUnitBaseConfig {
public:
    float MinDistanceOutsideOfPlayer = 5.0f;  ///< world units a preferred spot keeps from the player
    float MinAngleToGetPoint = 30.0f;         ///< degrees a preferred spot lies off the way to the player
    bool SearchNearest = false;

    std::unique_ptr<AiAction> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        AiActionConfig::VisitFields(visit);
        visit("MinDistanceOutsideOfPlayer", MinDistanceOutsideOfPlayer);
        visit("MinAngleToGetPoint", MinAngleToGetPoint);
        visit("SearchNearest", SearchNearest);
    }
};

class HideZoneRunAndSearchAction : public AiActionUnitBase<HideZoneRunAndSearchActionConfig> {
public:
    HideZoneRunAndSearchAction(ISceneObject& target, const HideZoneRunAndSearchActionConfig& config);

    bool CanBeInterrupted() const override { return true; }

protected:
    StepSequence Implementation() override;

private:
    Engine::Ref<HideAndSeekZonesController> zonesController;
};

}  // namespace MainProject
