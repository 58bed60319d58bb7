#pragma once

#include <vector>

#include "citylife/cars/ICar.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/Template.h"

namespace Engine {
class Camera;
}

namespace MainProject {

class BrainConfig;
class CarObject;
class TrafficRouteController;
class WaypointBase;

/// The ambient traffic: a handful of AI-driven cars kept around the player. New cars appear out of
/// sight on route waypoints at a moderate distance (ahead of a moving player); cars left far behind
/// go back to the pool once out of sight.
class TrafficManager : public Engine::Component {
public:
    /// A car the traffic placed.
    struct CarInfo {
        Engine::Ref<ICar> Car;
        float CarOutOfRangeTime = 0.0f;  ///< seconds counted out of range, by checks
        int ProxyId = 0;                 ///< the car's life when placed; another one means it is gone
    };

    /// Seconds counted per out-of-range check: the checks run every 0.5 s.
    static constexpr float CHECK_PERIOD = 0.5f;

    /// Takes the main camera and the scene's route; without a route the traffic switches itself off.
    void Awake() override;
    void Start() override;

    /// The route of the level's traffic; null while the traffic is off.
    MainProject::TrafficRouteController* TrafficRouteController() const {
        return trafficRouteController.Get();
    }

    /// Places up to `count` cars, never beyond `maxCarsCount`, on free, unseen waypoints in range.
    void SpawnCars(int count);
    /// Counts out-of-range time and gives back the first car that stayed out of range long enough and
    /// is out of sight: at most one a call.
    void DisableInactiveCars();

    const std::vector<CarInfo>& ActiveCars() const { return activeCars; }
    int MaxCarsCount() const { return maxCarsCount; }
    /// The reference point of the last check.
    Engine::Vector3 UserPosition() const { return userPosition; }
    /// The camera of the visibility test; a test may set another.
    void SetCamera(Engine::Camera* camera);
    void SetCarsTemplates(std::vector<Engine::TemplateRef<CarObject>> templates) {
        carsTemplates = std::move(templates);
    }
    void SetCarBrainConfig(const BrainConfig* brain) { carBrainConfig = brain; }

    template <class V>
    void VisitFields(V& visit) {
        visit("carsTemplates", carsTemplates);
        visit("carBrainConfig", carBrainConfig);
        visit("maxCarsCount", maxCarsCount);
        visit("minSpawnSqrPoint", minSpawnSqrPoint);
        visit("sqrSpawnRange", sqrSpawnRange);
        visit("timeToDisableInactive", timeToDisableInactive);
        visit("distanceToNotSpawnNearby", distanceToNotSpawnNearby);
        visit("maxOffsetToSpawn", maxOffsetToSpawn);
    }

private:
    Engine::Routine TrafficRoutine();
    bool IsVisible(Engine::Vector3 position);
    bool IsNearActiveCar(Engine::Vector3 position) const;
    /// Takes a car from the pool onto the waypoint; false when none could be made.
    bool PlaceCar(const WaypointBase& point);
    int UsableTemplatesCount() const;
    /// Forgets cars destroyed or given back to the pool by others.
    void ForgetLostCars();

    const Engine::Vector2 visibleOffset{-0.2f, 1.2f};  // margin of the visibility test
    Engine::Ref<MainProject::TrafficRouteController> trafficRouteController;
    std::vector<Engine::TemplateRef<CarObject>> carsTemplates;
    const BrainConfig* carBrainConfig = nullptr;
    std::vector<CarInfo> activeCars;
    int maxCarsCount = 6;
    float minSpawnSqrPoint = 300.0f;          // squared distance, m²
    float sqrSpawnRange = 1400.0f;            // squared distance, m²
    float timeToDisableInactive = 2.4f;       // seconds
    float distanceToNotSpawnNearby = 225.0f;  // squared distance, m²
    float maxOffsetToSpawn = 30.0f;           // m
    Engine::Ref<Engine::Camera> mainCamera;
    std::vector<WaypointBase*> activePoints;
    Engine::Vector3 userPosition;
    WaypointBase* activeSpawnPoint = nullptr;
    bool missingTemplatesLogged = false;
};

}  // namespace MainProject
