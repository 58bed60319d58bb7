#pragma once

#include <memory>

#include "citylife/ai/AiActionUnitBase.h"
#include "frame/units/UnitIdProxy.h"
#include "platform/core/Ref.h"

namespace MainProject {

class InteractionBase;
class ObjectTag;
class UnitInteractionPoint;

/// Using an interaction point (a bench, a scripted spot): the nearest free one the unit may use is
/// claimed, the unit walks to its start and starts it there, and the point is let go once the
/// interaction completed.
class InteractionPointAiActionConfig : public AiActionUnitBaseConfig {
public:
    const ObjectTag* TargetObjectsTag = nullptr;  ///< the points looked for
    float maxDistance = 20.0f;                    ///< world units from the unit to a point

    std::unique_ptr<AiAction> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        AiActionConfig::VisitFields(visit);
        visit("TargetObjectsTag", TargetObjectsTag);
        visit("maxDistance", maxDistance);
    }
};

/// A unit that could not reach the start keeps the point claimed until the action is next reset, so
/// nobody else heads there meanwhile.
class InteractionPointAiAction : public AiActionUnitBase<InteractionPointAiActionConfig> {
public:
    /// A unit stands at the start when its squared distance is at most this, squared world units.
    static constexpr float SQR_REACH = 2.0f;
    /// Game seconds a refusing point is given before the unit gives up.
    static constexpr float RETRY_DELAY = 1.0f;

    using AiActionUnitBase::AiActionUnitBase;
    ~InteractionPointAiAction() override;

    /// While an interaction runs, as it allows; always without one.
    bool CanBeInterrupted() const override;
    void Dispose() override { FreePoint(); }

    /// The nearest point with the tag within reach that is free and lets the unit in, or null.
    UnitInteractionPoint* FindPoint() const;
    /// The point claimed, or null.
    UnitInteractionPoint* HeldPoint() const { return unitInteractionPoint.Get(); }
    const std::shared_ptr<InteractionBase>& CurrentInteraction() const { return currentInteraction; }

protected:
    StepSequence Implementation() override;
    StepSequence InterruptImplementation() override;
    void ResetImplementation() override { FreePoint(); }

private:
    /// Interrupts a running interaction and lets the point go.
    void FreePoint();
    bool TryStart();

    std::shared_ptr<InteractionBase> currentInteraction;
    Engine::Ref<UnitInteractionPoint> unitInteractionPoint;
    UnitPart::UnitIdProxy unitIdProxy;  // what this action put into the point's occupants
};

}  // namespace MainProject
