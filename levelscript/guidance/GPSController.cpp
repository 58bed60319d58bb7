/*
 * Guides the player along a waypoint route by moving a marker that the level's arrow points at.
 * StartGPSToTransfrom picks the waypoint nearest the target, hands the marker to the arrow and
 * builds the first path. Update then rebuilds the path from the player's nearest waypoint at
 * intervals and lets PlaceMarker move the marker a little ahead of the player. Clearing gpsTarget
 * is what stops these updates.
 */
#include "levelscript/guidance/GPSController.h"

#include <algorithm>
#include <cmath>

#include "citylife/waypoints/WaypointBase.h"
#include "frame/context/InGameContext.h"
#include "levelscript/guidance/ArrowController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/control/UserUnitController.h"

namespace MainProject {

TOWNHOLD_COMPONENT(GPSController);

namespace {

constexpr float MIN_LENGTH = 0.00001f;

Engine::Vector3 UnitToward(Engine::Vector3 from, Engine::Vector3 to) {
    const Engine::Vector3 d = to - from;
    const float length = d.Magnitude();
    return length > MIN_LENGTH ? d / length : Engine::Vector3::Zero();
}

Engine::Transform* PlayerTransform() {
    if (InGameContext::Current == nullptr) {
        return nullptr;
    }
    const UserUnitController* user = InGameContext::Current->UserUnitController.Get();
    return user != nullptr ? user->Current().GetActiveTransform() : nullptr;
}

ArrowController* Arrow() {
    return InGameContext::Current != nullptr ? InGameContext::Current->ArrowController.Get() : nullptr;
}

}  // namespace

void GPSController::Awake() {
    // Child waypoints are collected only when the list is empty, so an authored list is used as it
    // stands.
    if (Waypoints.empty()) {
        for (WaypointBase* point : GetObject().GetComponentsInChildren<WaypointBase>(true)) {
            Waypoints.emplace_back(point);
        }
    }
    // The arrow follows this separate object, so guidance can bend along the route without moving
    // the real target.
    Engine::SceneObject& made = Engine::SceneObject::Create(MARKER_NAME, &GetTransform());
    made.GetTransform().SetPosition(GetTransform().Position());
    marker = &made;
}

Engine::Transform* GPSController::Target() const {
    Engine::SceneObject* target = gpsTarget.Get();
    return target != nullptr ? &target->GetTransform() : nullptr;
}

Engine::Transform* GPSController::Marker() const {
    Engine::SceneObject* made = marker.Get();
    return made != nullptr ? &made->GetTransform() : nullptr;
}

WaypointBase* GPSController::ClosestWaypoint(Engine::Vector3 point) const {
    WaypointBase* best = nullptr;
    float bestDistance = 0;
    for (const Engine::Ref<WaypointBase>& entry : Waypoints) {
        WaypointBase* waypoint = entry.Get();
        if (waypoint == nullptr) {
            continue;
        }
        const float distance = (waypoint->Target().Position() - point).SqrMagnitude();
        // The null test lets the first live waypoint win whatever its distance; on a tie the
        // earlier entry stays. The result is null when the list has no live waypoint.
        if (best == nullptr || distance < bestDistance) {
            best = waypoint;
            bestDistance = distance;
        }
    }
    return best;
}

void GPSController::StartGPSToTransfrom(Engine::Transform* target) {
    if (target == nullptr) {
        StopGPSToTransform();
        return;
    }
    gpsTarget = &target->GetObject();
    WaypointBase* nearTarget = ClosestWaypoint(target->Position());
    // Must be set before BuildPath, which reads it as the route's end. Later rebuilds change only
    // the start and keep this end point.
    targetPoint = nearTarget;
    Engine::Transform* markerTransform = Marker();
    if (markerTransform != nullptr && nearTarget != nullptr) {
        markerTransform->SetPosition(nearTarget->Target().Position());
    }
    if (ArrowController* arrow = Arrow(); arrow != nullptr && markerTransform != nullptr) {
        // alwaysShow is needed because PlaceMarker keeps the marker within about one metre of the
        // player along the route, which the arrow's default hide distance would take for arrival.
        arrow->SetTarget(markerTransform, true);
    }
    Engine::Transform* player = PlayerTransform();
    // Without a player the start is null and the path stays empty until a timed rebuild finds one.
    BuildPath(player != nullptr ? ClosestWaypoint(player->Position()) : nullptr);
}

void GPSController::StopGPSToTransform() {
    // Only the target is cleared; the last route and the marker's position stay as they were.
    gpsTarget = nullptr;
    if (ArrowController* arrow = Arrow()) {
        arrow->ClearTarget();
    }
}

void GPSController::BuildPath(WaypointBase* start) {
    activePath.clear();
    WaypointBase* end = targetPoint.Get();
    // A missing end point or a failed search leaves the path empty, since it was cleared above.
    if (start != nullptr && end != nullptr && search.Find(*start, *end, found)) {
        activePath.assign(found.begin(), found.end());
    }
    activePointIndex = 0;
    // Set after failures too, so an unreachable target costs one search per interval rather than
    // one per frame.
    nextRebuildPathTime = Engine::Time::GameTime() + checkRebuildDelay;
}

void GPSController::Update() {
    if (!gpsTarget) {
        return;
    }
    Engine::Transform* player = PlayerTransform();
    if (player == nullptr) {
        return;
    }
    const Engine::Vector3 position = player->Position();
    if (Engine::Time::GameTime() >= nextRebuildPathTime) {
        BuildPath(ClosestWaypoint(position));
    }
    PlaceMarker(position);
}

void GPSController::PlaceMarker(Engine::Vector3 position) {
    const int count = static_cast<int>(activePath.size());
    Engine::Transform* markerTransform = Marker();
    if (count == 0 || markerTransform == nullptr) {
        return;  // no route: the marker stays where it is
    }
    // The clamp keeps the lookup inside the route: with 5 points the index tested is at most 4,
    // and a one-point route tests point 0.
    if (WaypointBase* next = activePath[static_cast<size_t>(std::min(activePointIndex + 1, count - 1))].Get();
        next != nullptr && (position - next->Target().Position()).SqrMagnitude() < sqrDistanceToNextPoint) {
        // Advances at most one waypoint per call; BuildPath sets the index back to 0 for each new
        // route.
        ++activePointIndex;
    }
    const int i = activePointIndex;
    // The blend needs the current point and the two after it: with 5 points it runs for indices 0
    // to 2. Past that, the marker goes straight to the end waypoint.
    if (i < count - 2) {
        WaypointBase* a = activePath[static_cast<size_t>(i)].Get();
        WaypointBase* b = activePath[static_cast<size_t>(i + 1)].Get();
        WaypointBase* c = activePath[static_cast<size_t>(i + 2)].Get();
        if (a == nullptr || b == nullptr || c == nullptr) {
            return;  // a waypoint of the route is gone: wait for the next search
        }
        const Engine::Vector3 pa = a->Target().Position();
        const Engine::Vector3 pb = b->Target().Position();
        const Engine::Vector3 pc = c->Target().Position();
        const Engine::Vector3 dirB = UnitToward(position, pb);
        const Engine::Vector3 dirC = UnitToward(position, pc);
        const float span = (pa - pb).Magnitude();
        // Two waypoints on one spot: no turn yet (k = 0) rather than a division by zero.
        const float k = span > 0 ? std::clamp(1.0f - (position - pb).Magnitude() / span, 0.0f, 1.0f) : 0.0f;
        // Swings the marker from the next point toward the one after it as the player nears the
        // corner. With 10 m between a and b and the player 4 m from b, k is 0.6, so the marker
        // sits at the player plus 0.4 of dirB and 0.6 of dirC. Farther away than the span, k is 0
        // and it points straight at b.
        markerTransform->SetPosition(position + dirB + (dirC - dirB) * k);
    } else if (WaypointBase* end = targetPoint.Get()) {
        markerTransform->SetPosition(end->Target().Position());
    }
}

std::vector<std::string> GPSController::RouteNames() const {
    std::vector<std::string> names;
    for (const Engine::Ref<WaypointBase>& entry : activePath) {
        WaypointBase* point = entry.Get();
        // A waypoint that is gone gives an empty name, so the list keeps the length and order of
        // the route.
        names.push_back(point != nullptr ? point->GetObject().Name() : std::string());
    }
    return names;
}

}  // namespace MainProject
