/*
 * Keeps a crossing's custom link and its active neighbours in step, on this side only: the partner
 * needs its own call.
 */
#include "citylife/waypoints/DistrictWaypoint.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(DistrictWaypoint);

void DistrictWaypoint::SetCustomLink(DistrictWaypoint* value) {
    if (customLink == value) {
        return;
    }
    RemoveActiveLink(customLink.Get());
    customLink = value;
    AddActiveLink(value);
}

}  // namespace MainProject
