/*
 * Keeps a limited number of pooled cars driving around the player. After a first fill,
 * TrafficRoutine alternates between DisableInactiveCars, which gives far, unseen cars back to the
 * pool, and SpawnCars, which places new ones on waypoints of the route. Both drop lost entries
 * from the shared activeCars before they use it, and measure from a freshly taken userPosition.
 * Distances and their limits are squared throughout.
 */
#include "citylife/traffic/TrafficManager.h"

#include <algorithm>

#include "citylife/PlayerReferencePoint.h"
#include "citylife/ai/BrainConfig.h"
#include "citylife/cars/CarObject.h"
#include "citylife/traffic/TrafficRouteController.h"
#include "citylife/waypoints/WaypointBase.h"
#include "frame/context/InGameContext.h"
#include "frame/helpers/VisibleTargetHelper.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/Find.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Camera.h"

namespace MainProject {

TOWNHOLD_COMPONENT(TrafficManager);

void TrafficManager::Awake() {
    mainCamera = Engine::Camera::Main();
    trafficRouteController = Engine::Find::FirstObjectOfType<MainProject::TrafficRouteController>(false);
    if (trafficRouteController.Get() == nullptr) {
        SetEnabled(false);
    }
}

void TrafficManager::SetCamera(Engine::Camera* camera) {
    mainCamera = camera;
}

void TrafficManager::Start() {
    StartRoutine(TrafficRoutine());
}

Engine::Routine TrafficManager::TrafficRoutine() {
    co_await Engine::WaitEndOfFrame{};
    co_await Engine::WaitFrame{};
    SpawnCars(maxCarsCount);
    for (;;) {
        // The two halves make one CHECK_PERIOD per pass, the amount DisableInactiveCars adds to a
        // car's time, so a change to one needs the same change to the other.
        co_await Engine::WaitSeconds{CHECK_PERIOD / 2};
        DisableInactiveCars();
        co_await Engine::WaitSeconds{CHECK_PERIOD / 2};
        if (static_cast<int>(activeCars.size()) < maxCarsCount) {
            SpawnCars(1);
        }
    }
}

bool TrafficManager::IsVisible(Engine::Vector3 position) {
    // The camera may wake after the traffic.
    if (mainCamera.Get() == nullptr) {
        mainCamera = Engine::Camera::Main();
    }
    return Helpers::VisibleTargetHelper::IsPositionVisible(mainCamera.Get(), position, visibleOffset);
}

// With the default 225 the radius is 15 m: a car 14 m away (196) blocks the position, one exactly
// 15 m away does not.
bool TrafficManager::IsNearActiveCar(Engine::Vector3 position) const {
    return std::any_of(activeCars.begin(), activeCars.end(), [&](const CarInfo& info) {
        const ICar* car = info.Car.Get();
        return car != nullptr &&
               (car->transform().Position() - position).SqrMagnitude() < distanceToNotSpawnNearby;
    });
}

// The pool can hand out the same object again, so a live reference alone is not enough: a changed
// ProxyId shows that the car has begun another life. DisableInactiveCars relies on the remaining
// entries having a car.
void TrafficManager::ForgetLostCars() {
    std::erase_if(activeCars, [](const CarInfo& info) {
        const ICar* car = info.Car.Get();
        return car == nullptr || car->ProxyId() != info.ProxyId;
    });
}

bool TrafficManager::PlaceCar(const WaypointBase& point) {
    // The n-th usable template, so that empty entries never reach the pool.
    int pick = Engine::Random::Range(0, UsableTemplatesCount());
    const Engine::TemplateRef<CarObject>* chosen = nullptr;
    for (const Engine::TemplateRef<CarObject>& entry : carsTemplates) {
        // An empty entry fails the test before pick is lowered: with {empty, A, B} and pick 1, A
        // lowers pick to 0 and B is chosen.
        if (entry && pick-- == 0) {
            chosen = &entry;
            break;
        }
    }
    if (chosen == nullptr) {
        return false;
    }
    const Engine::Vector3 position = point.Target().Position();
    CarObject* car = InGameContext::LevelObjectsPool().Pop(*chosen, position, Engine::Quaternion::Identity());
    if (car == nullptr) {
        return false;
    }
    // Without a next point the car keeps the template's rotation.
    if (const WaypointBase* next = point.GetNextPoint()) {
        Engine::Vector3 heading = next->Target().Position() - position;
        // Only the horizontal direction counts, so a higher or lower next point does not pitch the
        // car. One straight above leaves a zero heading, which gives no direction.
        heading.y = 0.0f;
        if (heading.SqrMagnitude() > 1e-6f) {
            car->transform().SetForward(heading);
        }
    }
    car->SetBrain(carBrainConfig);
    activeCars.push_back({Engine::Ref<ICar>(car), 0.0f, car->ProxyId()});
    return true;
}

int TrafficManager::UsableTemplatesCount() const {
    return static_cast<int>(
        std::count_if(carsTemplates.begin(), carsTemplates.end(),
                      [](const Engine::TemplateRef<CarObject>& entry) { return bool(entry); }));
}

void TrafficManager::SpawnCars(int count) {
    ForgetLostCars();
    if (static_cast<int>(activeCars.size()) >= maxCarsCount) {
        return;
    }
    if (UsableTemplatesCount() == 0) {
        if (!missingTemplatesLogged) {
            missingTemplatesLogged = true;
            Engine::Log::Error("TrafficManager on " + GetObject().Name() +
                               ": carsTemplates has no car template, no traffic car is placed");
        }
        return;
    }
    activePoints.clear();
    userPosition = PlayerReferencePoint::Current(maxOffsetToSpawn);
    const MainProject::TrafficRouteController* route = trafficRouteController.Get();
    if (route != nullptr) {
        for (const Engine::Ref<WaypointBase>& entry : route->Waypoints()) {
            WaypointBase* point = entry.Get();
            if (point == nullptr) {
                continue;
            }
            const float distance = (point->Target().Position() - userPosition).SqrMagnitude();
            // With the defaults this is a ring from about 17.3 to 37.4 m: a waypoint 20 m away
            // (400) qualifies, one 40 m away (1600) does not.
            if (distance > minSpawnSqrPoint && distance < sqrSpawnRange &&
                !IsVisible(point->Target().Position())) {
                activePoints.push_back(point);
            }
        }
    }
    int placed = 0;
    // Each pass places a car, drops a waypoint or ends the loop. A used waypoint stays in the
    // list, but the car now standing on it makes IsNearActiveCar reject it when it is drawn again.
    while (placed < count && static_cast<int>(activeCars.size()) < maxCarsCount && !activePoints.empty()) {
        const int index = Engine::Random::Range(0, static_cast<int>(activePoints.size()));
        activeSpawnPoint = activePoints[static_cast<size_t>(index)];
        if (IsNearActiveCar(activeSpawnPoint->Target().Position())) {
            activePoints.erase(activePoints.begin() + index);
            continue;
        }
        if (!PlaceCar(*activeSpawnPoint)) {
            break;
        }
        ++placed;
    }
    activeSpawnPoint = nullptr;
}

void TrafficManager::DisableInactiveCars() {
    ForgetLostCars();
    userPosition = PlayerReferencePoint::Current(maxOffsetToSpawn);
    for (auto info = activeCars.begin(); info != activeCars.end(); ++info) {
        ICar* car = info->Car.Get();
        const Engine::Vector3 position = car->transform().Position();
        if ((position - userPosition).SqrMagnitude() <= sqrSpawnRange) {
            info->CarOutOfRangeTime = 0.0f;
            continue;
        }
        info->CarOutOfRangeTime += CHECK_PERIOD;
        // Time goes on counting while the car is in view, so it leaves at the first unseen check
        // past the limit. With the default 2.4 s that takes five checks: four give 2.0 s, five
        // give 2.5 s.
        if (info->CarOutOfRangeTime > timeToDisableInactive && !IsVisible(position)) {
            // The erase invalidates the iterator, so the walk must end here; the car pointer was
            // copied out before and still serves the push.
            activeCars.erase(info);
            InGameContext::LevelObjectsPool().Push(&car->sceneObject());
            return;
        }
    }
}

}  // namespace MainProject
