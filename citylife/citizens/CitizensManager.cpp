/*
 * Keeps a population of citizens around the player by alternating two checks from one endless
 * routine. DespawnCheck drops dead entries and returns far, unseen units to the pool, while
 * SpawnCheck collects nearby zones and fills them at points the camera cannot see. The citizens
 * list is the shared state: SpawnCitizen adds an entry and raises its zone's count, and Remove is
 * the counterpart that erases the entry and lowers the count. A far citizen still in view is
 * handed to RemovalAttempt, which waits until it is out of sight.
 */
#include "citylife/citizens/CitizensManager.h"

#include <algorithm>

#include "citylife/PlayerReferencePoint.h"
#include "citylife/citizens/CitizensSpawnZoneBase.h"
#include "citylife/citizens/UnitSpawnConfig.h"
#include "citylife/waypoints/District.h"
#include "citylife/waypoints/DistrictsManager.h"
#include "frame/context/InGameContext.h"
#include "frame/helpers/VisibleTargetHelper.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/units/IUnit.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Camera.h"

namespace MainProject {

TOWNHOLD_COMPONENT(CitizensManager);

namespace {

Engine::Vector3 UserPosition(const Engine::Camera* camera, float offset) {
    const InGameContext* context = InGameContext::Current.get();
    const UserUnitController* user = context != nullptr ? context->UserUnitController.Get() : nullptr;
    return PlayerReferencePoint::Of(user, camera, offset);
}

}  // namespace

void CitizensManager::OnEnable() {
    populationRoutine = StartRoutine(PopulationRoutine());
}

void CitizensManager::Start() {
    // A level's first wake may enable the service before its object counts as active.
    if (!populationRoutine.IsRunning()) {
        populationRoutine = StartRoutine(PopulationRoutine());
    }
}

Engine::Routine CitizensManager::PopulationRoutine() {
    co_await Engine::WaitFrame{};
    co_await Engine::WaitFrame{};
    while (true) {
        co_await Engine::WaitSeconds{CHECK_PERIOD};
        // Despawning goes first so that the places it frees are open to the spawn check one frame
        // later. The frame between them spreads the work, making a cycle 0.5 s plus one frame.
        DespawnCheck();
        co_await Engine::WaitFrame{};
        SpawnCheck();
    }
}

bool CitizensManager::IsVisible(Engine::Vector3 position) const {
    const Engine::Camera* view = camera != nullptr ? camera : Engine::Camera::Main();
    return Helpers::VisibleTargetHelper::IsPositionVisible(view, position);
}

UnitPart::IUnit* CitizensManager::GetClosestCitizenToTarget(const UnitPart::IUnit* target) const {
    if (target == nullptr) {
        return nullptr;
    }
    const Engine::Vector3 from = target->transform().Position();
    UnitPart::IUnit* closest = nullptr;
    float closestSqrDistance = 0.0f;
    for (const CitizenInfo& info : citizens) {
        UnitPart::IUnit* unit = info.Citizen.Value();
        if (unit == nullptr || unit == target || !info.Citizen.IsAvailable()) {
            continue;
        }
        // Squared distances sort the same way as real ones and save the root. On a tie the earlier
        // entry stays, as the comparison is strict.
        const float sqrDistance = (unit->transform().Position() - from).SqrMagnitude();
        if (closest == nullptr || sqrDistance < closestSqrDistance) {
            closest = unit;
            closestSqrDistance = sqrDistance;
        }
    }
    return closest;
}

void CitizensManager::SpawnCheck() {
    if (static_cast<int>(citizens.size()) >= maxCitizensCount) {
        return;
    }
    const Engine::Camera* view = camera != nullptr ? camera : Engine::Camera::Main();
    // The offset is the gap between the two ranges, 50 - 35 = 15 with the defaults. A centre moved
    // 15 m ahead puts the far edge of the spawn circle at 15 + 35 = 50 m, which is the despawn
    // range.
    const Engine::Vector3 centre = UserPosition(view, despawnRange - maxSpawnRange);

    // Cleared before the districts are looked up, so a level without them shows an empty list
    // instead of the previous check's zones.
    activeSpawnZones.clear();
    const InGameContext* context = InGameContext::Current.get();
    const DistrictsManager* districts = context != nullptr ? context->DistrictsManager.Get() : nullptr;
    if (districts == nullptr) {
        return;
    }
    for (const Engine::Ref<District>& districtRef : districts->AllDistricts()) {
        const District* district = districtRef.Get();
        if (district == nullptr) {
            continue;
        }
        const Helpers::SphericalBounds& bounds = district->SphericalBounds;
        // Drops a whole district before its zones are tested: with a radius of 40 and a spawn
        // range of 35, it is skipped once its centre is more than 75 away.
        if (Engine::Vector3::Distance(centre, bounds.Position) > maxSpawnRange + bounds.Radius) {
            continue;
        }
        for (const Engine::Ref<CitizensSpawnZoneBase>& zoneRef : district->SpawnZones) {
            CitizensSpawnZoneBase* zone = zoneRef.Get();
            // The zone's own cap decides whether it can take anyone at all.
            if (zone == nullptr || zone->IsMaxUnitsCountSpawned() ||
                !zone->IntersectsWithPlayerCircle(centre, maxSpawnRange)) {
                continue;
            }
            // Must precede the AbleSpawnUnit filter below, since it sets the flag that picks the
            // zone's smaller or larger cap.
            zone->ProceedCloseRangeState(centre, minSpawnRange);
            activeSpawnZones.push_back(zone);
        }
    }
    if (activeSpawnZones.empty()) {
        return;
    }

    // Limited by the room left: with 14 of 15 citizens present, a limit of 3 per check still gives
    // one attempt, so the maximum is not passed.
    int attempts = std::min(maxSpawnPerTimeCount, maxCitizensCount - static_cast<int>(citizens.size()));
    // Each pass gives a zone at most one attempt, which spreads citizens over the zones; full
    // zones are dropped between passes. Three attempts over two open zones go first, second, then
    // first again.
    while (true) {
        std::erase_if(activeSpawnZones,
                      [](const CitizensSpawnZoneBase* zone) { return !zone->AbleSpawnUnit(); });
        if (attempts <= 0 || activeSpawnZones.empty()) {
            return;
        }
        const size_t pass = std::min(activeSpawnZones.size(), static_cast<size_t>(attempts));
        for (size_t i = 0; i < pass; ++i) {
            CitizensSpawnZoneBase& zone = *activeSpawnZones[i];
            const Engine::Vector3 point = zone.GetRandomSpawnPoint();
            if (!IsVisible(point)) {
                SpawnCitizen(zone, point);
            }
            // Counted even when the point was in view and nobody was spawned. Otherwise the loop
            // might never end while the camera sees the zones.
            --attempts;
        }
    }
}

const UnitSpawnConfig* CitizensManager::DrawConfig() const {
    if (citizenSpawnChances.empty()) {
        return nullptr;
    }
    float total = 0.0f;
    for (const CitizenSpawnChance& chance : citizenSpawnChances) {
        total += chance.weight;
    }
    // Weights 1 and 3 give a total of 4. A draw of 2.5 falls to 1.5 after the first weight and to
    // -1.5 after the second, so the second config is chosen, as it is for three draws in four.
    float draw = Engine::Random::Range(0.0f, total);
    for (const CitizenSpawnChance& chance : citizenSpawnChances) {
        draw -= chance.weight;
        if (draw <= 0.0f) {
            return chance.config;
        }
    }
    // Reached when rounding leaves a small positive rest after the last weight.
    return citizenSpawnChances.back().config;
}

void CitizensManager::SpawnCitizen(CitizensSpawnZoneBase& zone, Engine::Vector3 point) {
    const UnitSpawnConfig* config = DrawConfig();
    if (config == nullptr) {
        return;
    }
    UnitPart::IUnit* unit = config->SpawnOne(point, Engine::Quaternion::Identity());
    if (unit == nullptr) {
        return;
    }
    // The zone is stored with the unit so that Remove can lower the same count that is raised
    // here.
    citizens.push_back({unit->CurrentUnitProxy(), &zone});
    zone.IncreaseCitizensCount();
    ++spawnedCount;
}

void CitizensManager::Remove(size_t index, bool pushToPool) {
    // Copied because the erase below destroys the element, while its zone and unit are still
    // needed.
    CitizenInfo info = citizens[index];
    citizens.erase(citizens.begin() + static_cast<std::ptrdiff_t>(index));
    if (CitizensSpawnZoneBase* zone = info.SpawnZone.Get()) {
        zone->DecreaseCitizensCount();
    }
    // False is for units that no longer exist: their zone gets its place back, but they do not
    // count as despawned.
    if (pushToPool) {
        if (UnitPart::IUnit* unit = info.Citizen.Value()) {
            InGameContext::LevelObjectsPool().Push(&unit->sceneObject());
            ++despawnedCount;
        }
    }
}

void CitizensManager::DespawnCheck() {
    if (citizens.empty()) {
        return;
    }
    const Engine::Camera* view = camera != nullptr ? camera : Engine::Camera::Main();
    const Engine::Vector3 user = UserPosition(view, 0.0f);
    // Runs from the back because Remove erases from the list: removing index 2 shifts just the
    // entries above it, which were already visited.
    for (size_t i = citizens.size(); i-- > 0;) {
        UnitPart::IUnit* unit = citizens[i].Citizen.Value();
        if (unit == nullptr) {
            Remove(i, false);
            continue;
        }
        const Engine::Vector3 position = unit->transform().Position();
        if (Engine::Vector3::Distance(user, position) < despawnRange) {
            continue;
        }
        if (!IsVisible(position)) {
            Remove(i, true);
        } else {
            StartRoutine(RemovalAttempt(citizens[i].Citizen));
        }
    }
}

// The proxy is taken by value so that the routine owns a copy across its waits; a reference into
// the citizens list would dangle after an erase.
Engine::Routine CitizensManager::RemovalAttempt(UnitPart::UnitIdProxy citizen) {
    co_await Engine::WaitFrame{};
    while (true) {
        co_await Engine::WaitSeconds{REMOVAL_PERIOD};
        UnitPart::IUnit* unit = citizen.Value();
        if (unit == nullptr) {
            co_return;  // the next despawn check forgets the entry
        }
        if (IsVisible(unit->transform().Position())) {
            continue;
        }
        // Another attempt may have removed it already: the entry is looked up, never assumed.
        const auto found = std::find_if(citizens.begin(), citizens.end(),
                                        [&](const CitizenInfo& info) { return info.Citizen == citizen; });
        if (found != citizens.end()) {
            Remove(static_cast<size_t>(found - citizens.begin()), true);
        }
        co_return;
    }
}

}  // namespace MainProject
