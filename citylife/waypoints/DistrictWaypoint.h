#pragma once

#include "citylife/waypoints/WaypointBase.h"

namespace MainProject {

/// A pedestrian waypoint of a district. A crossing may be linked at run time to the crossing of a
/// neighbouring district, which then is one more active neighbour.
class DistrictWaypoint : public WaypointBase {
public:
    template <class V>
    void VisitFields(V& visit) {
        WaypointBase::VisitFields(visit);
        visit("pedestrianCrossing", pedestrianCrossing);
    }

    bool IsPedestrianCrossing() const { return pedestrianCrossing; }
    void SetPedestrianCrossing(bool value) { pedestrianCrossing = value; }

    /// The crossing of another district linked to this one, or null.
    DistrictWaypoint* CustomLink() const { return customLink.Get(); }
    /// Swaps the linked crossing among the active neighbours; nothing when it is the current one.
    void SetCustomLink(DistrictWaypoint* value);

private:
    bool pedestrianCrossing = false;
    Engine::Ref<DistrictWaypoint> customLink;
};

}  // namespace MainProject
