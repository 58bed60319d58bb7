/*
 * Gates the base spot's checks with a flag: a joint break clears it and stops the cutscene,
 * enabling sets it, and a unit has to pass both the flag and the base.
 */
#include "citylife/citizens/DynamicObjectTimelineInteractionPoint.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(DynamicObjectTimelineInteractionPoint);

void DynamicObjectTimelineInteractionPoint::OnEnable() {
    UnitTimelineInteractionPoint::OnEnable();
    allowInteraction = true;
}

void DynamicObjectTimelineInteractionPoint::OnJointBreak(float) {
    // The flag falls first, so whatever the interrupt sets off already finds the spot refusing.
    allowInteraction = false;
    StopCurrentInteraction();
}

bool DynamicObjectTimelineInteractionPoint::CanInteract(const UnitPart::IUnit& unit) const {
    return UnitTimelineInteractionPoint::CanInteract(unit) && allowInteraction;
}

}  // namespace MainProject
