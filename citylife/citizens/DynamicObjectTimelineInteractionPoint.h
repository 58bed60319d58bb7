#pragma once

#include "citylife/citizens/UnitTimelineInteractionPoint.h"

namespace MainProject {

/// A cutscene spot on a physical prop (a vending machine on a joint): it stops working when the joint
/// breaks, and works again once its object is enabled anew.
class DynamicObjectTimelineInteractionPoint : public UnitTimelineInteractionPoint {
public:
    void OnEnable() override;
    void OnJointBreak(float force) override;

    bool CanInteract(const UnitPart::IUnit& unit) const override;
    const char* Kind() const override { return "DynamicObjectTimelineInteractionPoint"; }
    /// False from a joint break until the next enable.
    bool AllowInteraction() const { return allowInteraction; }

    template <class V>
    void VisitFields(V& visit) {
        UnitTimelineInteractionPoint::VisitFields(visit);
    }

private:
    bool allowInteraction = true;
};

}  // namespace MainProject
