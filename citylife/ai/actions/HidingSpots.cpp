/*
 * Asks the current context's districts manager for the hiding-spot controller closest to the
 * target's position. Without a context or manager the result is null, and the hide actions, which
 * ask only at construction, then end their runs immediately.
 */
#include "citylife/ai/actions/HidingSpots.h"

#include "citylife/hiding/HideAndSeekZonesController.h"
#include "citylife/waypoints/DistrictsManager.h"
#include "frame/context/InGameContext.h"
#include "frame/ids/ISceneObject.h"
#include "platform/core/Transform.h"

namespace MainProject {

HideAndSeekZonesController* ClosestHidingSpots(const ISceneObject& target) {
    const InGameContext* context = InGameContext::Current.get();
    const DistrictsManager* districts = context != nullptr ? context->DistrictsManager.Get() : nullptr;
    return districts != nullptr ? districts->GetClosestHideAndSeekZone(target.transform().Position())
                                : nullptr;
}

}  // namespace MainProject
