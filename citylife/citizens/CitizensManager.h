#pragma once

#include <vector>

#include "frame/units/UnitIdProxy.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/FieldRange.h"

namespace Engine {
class Camera;
}

namespace MainProject {

class CitizensSpawnZoneBase;
class UnitSpawnConfig;

namespace UnitPart {
class IUnit;
}

/// One kind of citizen and how often it is drawn against the others.
struct CitizenSpawnChance {
    float weight = 0.0f;                      ///< relative chance, >= 0
    const UnitSpawnConfig* config = nullptr;  ///< makes the citizen

    template <class V>
    void VisitFields(V& visit) {
        visit("weight", weight, Engine::FieldRange::AtLeast(0.0f));
        visit("config", config);
    }
};

/// A citizen of the population and the zone it counts against.
struct CitizenInfo {
    UnitPart::UnitIdProxy Citizen;  ///< empty once the unit died or went back to the pool
    Engine::Ref<CitizensSpawnZoneBase> SpawnZone;
};

/// The citizen population around the player: up to `maxCitizensCount` citizens appear out of the
/// camera's sight in the spawn zones of the districts near the player (ahead of a moving player) and go
/// back to the pool once far away and out of sight.
class CitizensManager : public Engine::Component {
public:
    static constexpr float CHECK_PERIOD = 0.5f;    ///< game seconds between two checks
    static constexpr float REMOVAL_PERIOD = 1.0f;  ///< game seconds between two looks at a far, seen citizen
    static constexpr float MAX_RANGE = 10000.0f;   ///< metres, far beyond any town
    static constexpr int MAX_CITIZENS = 1000;

    void OnEnable() override;
    void Start() override;

    /// The nearest available citizen to the target, never the target itself; null without one.
    UnitPart::IUnit* GetClosestCitizenToTarget(const UnitPart::IUnit* target) const;

    /// Spawns up to `maxSpawnPerTimeCount` citizens in the active zones around the player.
    void SpawnCheck();
    /// Forgets dead citizens and gives far ones back to the pool once they are out of sight.
    void DespawnCheck();

    /// A config drawn by weight for the next citizen; null without chances.
    const UnitSpawnConfig* DrawConfig() const;

    const std::vector<CitizenInfo>& Citizens() const { return citizens; }
    const std::vector<CitizensSpawnZoneBase*>& ActiveSpawnZones() const { return activeSpawnZones; }
    /// Citizens spawned and given back since the level started, for the run report.
    int SpawnedCount() const { return spawnedCount; }
    int DespawnedCount() const { return despawnedCount; }

    void SetSpawnChances(std::vector<CitizenSpawnChance> chances) {
        citizenSpawnChances = std::move(chances);
    }
    /// The camera of the visibility test; the main camera when never set.
    void SetCamera(Engine::Camera* camera) { this->camera = camera; }

    template <class V>
    void VisitFields(V& visit) {
        visit("citizenSpawnChances", citizenSpawnChances);
        visit("minSpawnRange", minSpawnRange, Engine::FieldRange::Between(0.0f, MAX_RANGE));
        visit("maxSpawnRange", maxSpawnRange, Engine::FieldRange::Between(0.0f, MAX_RANGE));
        visit("despawnRange", despawnRange, Engine::FieldRange::Between(0.0f, MAX_RANGE));
        visit("maxCitizensCount", maxCitizensCount, Engine::FieldRange::Between(0, MAX_CITIZENS));
        visit("maxSpawnPerTimeCount", maxSpawnPerTimeCount, Engine::FieldRange::Between(0, MAX_CITIZENS));
    }

private:
    Engine::Routine PopulationRoutine();
    Engine::Routine RemovalAttempt(UnitPart::UnitIdProxy citizen);
    bool IsVisible(Engine::Vector3 position) const;
    void SpawnCitizen(CitizensSpawnZoneBase& zone, Engine::Vector3 point);
    /// Gives the entry's unit back to the pool and forgets the entry.
    void Remove(size_t index, bool pushToPool);

    std::vector<CitizenSpawnChance> citizenSpawnChances;
    float minSpawnRange = 20.0f;  // metres: the close circle
    float maxSpawnRange = 35.0f;  // metres: the spawn circle
    float despawnRange = 50.0f;   // metres
    int maxCitizensCount = 15;
    int maxSpawnPerTimeCount = 3;
    std::vector<CitizenInfo> citizens;
    std::vector<CitizensSpawnZoneBase*> activeSpawnZones;
    Engine::Camera* camera = nullptr;
    Engine::RoutineHandle populationRoutine;
    int spawnedCount = 0;
    int despawnedCount = 0;
};

}  // namespace MainProject
