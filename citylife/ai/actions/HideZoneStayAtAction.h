#pragma once

#include "citylife/ai/AiActionUnitBase.h"
#include "platform/core/Ref.h"

namespace MainProject::UnitPart {
class AnimationControllerBase;
class EmotionConfig;
}  // namespace MainProject::UnitPart

namespace MainProject {

class HideAndSeekZone;
class HideAndSeekZonesController;

/// Taking the nearest hiding spot (one the unit already holds counts) and crouching there a while.
class HideZoneStayAtActionConfig : public AiActionUnitBaseConfig {
public:
    float MaxIdleTime = 999.0f;  ///< seconds of game time in hiding
    const UnitPart::EmotionConfig* InterruptEmotion = nullptr;

    std::unique_ptr<AiAction> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        AiActionConfig::VisitFields(visit);
        visit("MaxIdleTime", MaxIdleTime);
        visit("InterruptEmotion", InterruptEmotion);
    }
};

class HideZoneStayAtAction : public AiActionUnitBase<HideZoneStayAtActionConfig> {
public:
    HideZoneStayAtAction(ISceneObject& target, const HideZoneStayAtActionConfig& config);

    bool CanBeInterrupted() const override { return true; }
    void Dispose() override;
    /// The spot held, or null.
    HideAndSeekZone* ActiveZone() const;

protected:
    StepSequence Implementation() override;
    StepSequence InterruptImplementation() override;
    void ResetImplementation() override { activeZone = nullptr; }

private:
    Engine::Ref<HideAndSeekZonesController> zonesController;
    UnitPart::AnimationControllerBase* animationController = nullptr;
    HideAndSeekZone* activeZone = nullptr;  ///< owned by `zonesController`, valid while it lives
};

}  // namespace MainProject
