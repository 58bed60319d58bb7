/*
 * Walks the waypoint graph of the district closest to the unit. The walk begins at a neighbour of
 * the closest waypoint, and after each arrival it picks the next one while excluding the point it
 * came from. Both the goal and the previous point are kept in Refs, and the goal is read again
 * after the walk, since the coroutine is suspended in between. It ends when there is no district
 * or no onward point.
 */
#include "citylife/ai/actions/MoveToDistrictPointsAiAction.h"

#include "citylife/ai/Estimation.h"
#include "citylife/ai/actions/MoveToRandomPointAiAction.h"
#include "citylife/ai/movement/MoveExtensions.h"
#include "citylife/waypoints/District.h"
#include "citylife/waypoints/DistrictWaypoint.h"
#include "citylife/waypoints/DistrictsManager.h"
#include "frame/context/InGameContext.h"
#include "frame/ids/ISceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/movement/IUnitMoveController.h"

namespace MainProject {

TOWNHOLD_REFLECTED(MoveToDistrictPointsAiActionConfig);

std::unique_ptr<AiAction> MoveToDistrictPointsAiActionConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<MoveToDistrictPointsAiAction>(target, *this);
}

namespace {

/// Excludes the one waypoint given, or nothing for null.
WaypointBase::PointCheckDelegate Excluding(const WaypointBase* point) {
    // A null delegate means no filter, which is what the first choice after Dispose has cleared
    // the previous point would get.
    if (point == nullptr) {
        return nullptr;
    }
    // True marks a candidate to leave out; waypoints are compared by address, not by position.
    return [point](const WaypointBase& candidate) { return &candidate == point; };
}

}  // namespace

StepSequence MoveToDistrictPointsAiAction::Implementation() {
    const InGameContext* context = InGameContext::Current.get();
    const DistrictsManager* districts = context != nullptr ? context->DistrictsManager.Get() : nullptr;
    const District* district =
        districts != nullptr ? districts->GetClosetsDistrict(Target().transform().Position()) : nullptr;
    if (district == nullptr) {
        co_return;
    }
    lastVisitedWayPoint = district->GetClosestPoint(Target().transform().Position());
    Engine::Ref<WaypointBase> next;
    if (WaypointBase* start = lastVisitedWayPoint.Get()) {
        // The closest waypoint counts as already visited, so the unit heads straight for one of
        // its neighbours. Without a closest waypoint `next` stays empty and the loop never starts.
        next = start->GetNextPoint(Excluding(start));
    }
    if (MoveController() != nullptr) {
        MoveController()->SetSpeedState(Config().SpeedState);
    }
    while (WaypointBase* point = next.Get()) {
        // A fresh offset for every waypoint keeps walkers from all stepping on the same spot.
        const Engine::Vector3 goal =
            point->Target().Position() + MoveToRandomPointAiAction::RandomFlatOffset(Config().Range);
        co_yield MoveExtensions::MoveByNavigation(Unit(), goal);
        co_yield nullptr;
        // The waypoint may have gone during the two yields, so the pointer from the loop condition
        // must not be used further.
        point = next.Get();
        if (point == nullptr) {
            co_return;
        }
        // On a chain A-B-C entered at A, the unit walks to B, excludes A and goes on to C. There,
        // excluding B leaves nothing, so the unfiltered call below sends it back to B.
        WaypointBase* candidate = point->GetNextPoint(Excluding(lastVisitedWayPoint.Get()));
        if (candidate == nullptr) {
            lastVisitedWayPoint = nullptr;
            candidate = point->GetNextPoint();
        }
        lastVisitedWayPoint = point;
        // A waypoint with no neighbours at all gives null here, which ends the loop.
        next = candidate;
    }
}

}  // namespace MainProject
