/*
 * Takes citizens from the level's pool and keeps each walking between waypoints. Start fills
 * walkers and then sizes routes to match, so one index means the same citizen in both. Each frame
 * Update starts a walk where none is running, lets CheckProgress turn a stuck walker round, then
 * advances the walk. WalkOn chooses the target; WalkTo records it in the route and starts the
 * walk.
 */
#include "units/demo/UnitWanderDemo.h"

#include "citylife/ai/movement/MoveExtensions.h"
#include "citylife/waypoints/District.h"
#include "citylife/waypoints/DistrictsManager.h"
#include "citylife/waypoints/WaypointBase.h"
#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/pools/PopWithComponent.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject::UnitPart {

TOWNHOLD_COMPONENT(UnitWanderDemo);

void UnitWanderDemo::Start() {
    if (InGameContext::Current == nullptr || InGameContext::Current->ObjectsPool == nullptr) {
        return;
    }
    if (citizen == nullptr) {
        citizen = Engine::AssetDatabase::Load<Engine::Template>(DEFAULT_CITIZEN);
    }
    if (citizen == nullptr) {
        Engine::Log::Error("UnitWanderDemo: no citizen template; nobody walks");
        return;
    }
    Shared::ObjectsPool& pool = *InGameContext::Current->ObjectsPool;
    const Engine::Vector3 centre = GetTransform().Position();
    for (int i = 0; i < count; ++i) {
        // The circle's y becomes world z, so citizens spread out at this object's height: with
        // radius 4, a draw of (0.5, -0.25) lands 2 along x and -1 along z.
        const Engine::Vector2 offset = Engine::Random::InsideUnitCircle() * radius;
        UnitObject* unit = Shared::PopWithComponent<UnitObject>(
            pool,
            [](const Engine::SceneObject&) {
                return "UnitWanderDemo: the citizen template has no UnitObject";
            },
            citizen, centre + Engine::Vector3(offset.x, 0.0f, offset.y), Engine::Quaternion::Identity());
        // A failed pop leaves no empty slot: with count 5 and one failure, walkers and routes both
        // get 4 entries.
        if (unit == nullptr) {
            continue;
        }
        walkers.emplace_back(unit);
    }
    // Each route owns its walk; reserved once so a route never moves under a running step.
    routes = std::vector<Route>(walkers.size());
}

void UnitWanderDemo::Update() {
    const float now = Engine::Time::GameTime();
    for (size_t i = 0; i < walkers.size(); ++i) {
        UnitObject* unit = walkers[i].Get();
        Route& route = routes[i];
        // The walk is dropped but the destination stays, so a citizen that becomes available again
        // carries on from that waypoint.
        if (unit == nullptr || !unit->IsAlive() || !unit->IsAvailable()) {
            route.walk.Clear();
            continue;
        }
        if (route.walk.IsEmpty() && now >= route.resumeAt && !WalkOn(*unit, route)) {
            route.resumeAt = now + RETRY_DELAY;
        }
        CheckProgress(*unit, route);
        route.walk.Update();
        // A startedAt equal to now marks a walk begun in this frame, so an empty stack means it
        // ended at once. At 10 s the next try waits until 10.5 s; a walk that took longer is
        // followed by a new one on the next frame.
        if (route.walk.IsEmpty() && route.startedAt == now) {
            route.resumeAt = now + RETRY_DELAY;
        }
    }
}

WaypointBase* UnitWanderDemo::Destination(size_t walker) const {
    return walker < routes.size() ? routes[walker].destination.Get() : nullptr;
}

bool UnitWanderDemo::WalkOn(UnitObject& unit, Route& route) {
    WaypointBase* from = route.destination.Get();
    WaypointBase* next = nullptr;
    if (from != nullptr) {
        // Onward rather than back the way it came, unless the way back is the only one.
        const WaypointBase* previous = route.previous.Get();
        next = from->GetNextPoint([previous](const WaypointBase& point) { return &point == previous; });
        if (next == nullptr) {
            next = from->GetNextPoint();
        }
    }
    // Reached on the first walk, when the last destination is gone, or when it offers no next
    // point; the search then starts afresh from where the unit stands.
    if (next == nullptr) {
        const DistrictsManager* districts =
            InGameContext::Current != nullptr ? InGameContext::Current->DistrictsManager.Get() : nullptr;
        const Engine::Vector3 feet = unit.GetTransform().Position();
        const District* district = districts != nullptr ? districts->GetClosetsDistrict(feet) : nullptr;
        next = district != nullptr ? district->GetClosestPoint(feet) : nullptr;
    }
    if (next == nullptr) {
        return false;
    }
    WalkTo(unit, route, from, *next);
    return true;
}

void UnitWanderDemo::WalkTo(UnitObject& unit, Route& route, WaypointBase* from, WaypointBase& next) {
    const float now = Engine::Time::GameTime();
    route.previous = from;
    route.destination = &next;
    route.startedAt = now;
    route.checkAt = now + STUCK_INTERVAL;
    route.checkedPosition = unit.GetTransform().Position();
    route.walk.Clear();
    route.walk.Push(
        MoveExtensions::MoveByNavigation(&unit, next.Target().Position(), MoveExtensions::WithSample));
}

void UnitWanderDemo::CheckProgress(UnitObject& unit, Route& route) {
    const float now = Engine::Time::GameTime();
    if (route.walk.IsEmpty() || now < route.checkAt) {
        return;
    }
    const Engine::Vector3 feet = unit.GetTransform().Position();
    WaypointBase* back = route.previous.Get();
    // A walk from A to B begun at 10 s is checked at 12 s: having moved 0.3 it turns into a walk
    // from B to A, having moved 0.8 it is checked again at 14 s. The first walk has no previous
    // waypoint to turn to, so it just goes on.
    if (Engine::Vector3::Distance(feet, route.checkedPosition) < STUCK_DISTANCE && back != nullptr) {
        WalkTo(unit, route, route.destination.Get(), *back);
        return;
    }
    route.checkAt = now + STUCK_INTERVAL;
    route.checkedPosition = feet;
}

}  // namespace MainProject::UnitPart
