// The driving town at full size: the shipped level loaded as the game loads it, filled from the shipped
// unit templates to 1,000 AI units (citizens, police, bandits and zombies in the mix the shipped levels
// have) and 100 traffic cars on the town's route, steady frames after a warm-up. Beside it, the same
// scene on the bare libraries (`ScaleTownTwin`): the game's Bullet world mirrored step for step (objects
// and joints as they come and go, the poses, velocities and forces the game wrote, the wheel controls),
// a ground ray per unit per step and the frame's navigation questions put to Detour. `game_to_raw` is the
// game's frame over that; `scale_1000_to_100` the full town's frame over that of a town of 100 units and 10
// cars.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "LevelLaunch.h"
#include "ScaleTownTwin.h"
#include "citylife/ai/BrainConfig.h"
#include "citylife/cars/CarObject.h"
#include "citylife/citizens/CitizensManager.h"
#include "citylife/citizens/UnitSpawnConfig.h"
#include "citylife/traffic/TrafficManager.h"
#include "citylife/traffic/TrafficRouteController.h"
#include "citylife/waypoints/WaypointBase.h"
#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/units/IUnit.h"
#include "platform/core/Find.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/JsonParse.h"
#include "platform/data/Template.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BulletClock.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/vehicle/WheelCollider.h"

namespace {

using namespace MainProject;
// Processor time of this thread, as the raw copy is timed: fair on a busy machine.
using Clock = Benchmarks::ThreadCpuClock;
using Engine::Vector3;

const std::string TOWN = "Town2";                   // the shipped town with the traffic's route
constexpr double FRAME = Engine::Time::FIXED_STEP;  // one physics step in every frame
constexpr int MAX_LOADING_FRAMES = 1200;            // 20 s of game time: the levels load in about 2
constexpr int UNITS = 1000;
constexpr int CARS = 100;
constexpr int SMALL_UNITS = 100;
constexpr int SMALL_CARS = 10;
constexpr int SMOKE_UNITS = 20;
constexpr int SMOKE_CARS = 2;
constexpr int WARM_UP_FRAMES = 120;  // every brain has chosen and every body has landed
constexpr int MEASURED_FRAMES = 300;
constexpr int SMOKE_WARM_UP_FRAMES = 5;
constexpr int SMOKE_MEASURED_FRAMES = 3;
constexpr size_t MAX_QUERIES = 1 << 16;  // far more questions than the measured frames ask
constexpr float TOWN_HALF = 65.0f;       // metres: units are placed inside the boundary walls at 70
constexpr float PLACE_SEARCH = 2.0f;     // metres from a drawn point to the mesh, for a unit's place
constexpr int PLACE_TRIES = 50;
// A population that leaves its size to the manager has the manager's own default.
constexpr int DEFAULT_POPULATION = 15;

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The kinds of AI unit the benchmark fills the town with, by the template or spawn config they come
/// from; the player and the base's survivors are no crowd.
enum class Kind { Citizen, Police, Bandit, Zombie, None };

Kind KindOf(const std::string& path) {
    if (path.find("Zombie") != std::string::npos) {
        return Kind::Zombie;
    }
    if (path.find("Police") != std::string::npos) {
        return Kind::Police;
    }
    if (path.find("Bandit") != std::string::npos || path.find("Robber") != std::string::npos) {
        return Kind::Bandit;
    }
    if (path.find("Citizen") != std::string::npos) {
        return Kind::Citizen;
    }
    return Kind::None;
}

/// Where the town's units come from, weighted as the shipped levels place and spawn them: a template
/// placed in a scene counts once, a spawn config its share of its population's size.
struct ShippedMix {
    std::map<std::string, double> templates;
    std::map<std::string, double> configs;
    std::vector<std::string> carTemplates;
    std::string carBrain;

    void Read(const Engine::Json& node, const std::string& scene) {
        if (node.is_array()) {
            for (const Engine::Json& item : node) {
                Read(item, scene);
            }
            return;
        }
        if (!node.is_object()) {
            return;
        }
        const auto templ = node.find("template");
        if (templ != node.end() && templ->is_string() && KindOf(templ->get<std::string>()) != Kind::None &&
            templ->get<std::string>().starts_with("templates/units/")) {
            templates[templ->get<std::string>()] += 1.0;
        }
        // A level's world placed from a template (the base) brings the units placed inside it.
        if (templ != node.end() && templ->is_string() &&
            templ->get<std::string>().starts_with("templates/levels/")) {
            const std::string file = TOWNHOLD_CONTENT_DIR "/" + templ->get<std::string>() + ".json";
            if (const Engine::ParsedJson world = Engine::ParseJson(ReadText(file))) {
                Read(*world, scene);
            }
        }
        const auto type = node.find("type");
        if (type != node.end() && *type == "CitizensManager") {
            ReadPopulation(node);
        }
        if (type != node.end() && *type == "TrafficManager" && scene == TOWN) {
            for (const Engine::Json& car : node.value("carsTemplates", Engine::Json::array())) {
                carTemplates.push_back(car.get<std::string>());
            }
            carBrain = node.value("carBrainConfig", std::string());
        }
        for (const auto& [key, value] : node.items()) {
            if (value.is_structured()) {
                Read(value, scene);
            }
        }
    }

    void ReadPopulation(const Engine::Json& manager) {
        const double size = manager.value("maxCitizensCount", DEFAULT_POPULATION);
        const Engine::Json chances = manager.value("citizenSpawnChances", Engine::Json::array());
        double total = 0.0;
        for (const Engine::Json& chance : chances) {
            total += chance.value("weight", 0.0);
        }
        for (const Engine::Json& chance : chances) {
            const std::string config = chance.value("config", std::string());
            if (total > 0.0 && KindOf(config) != Kind::None) {
                configs[config] += size * chance.value("weight", 0.0) / total;
            }
        }
    }

    static ShippedMix Load() {
        ShippedMix mix;
        for (const auto& entry : std::filesystem::directory_iterator(TOWNHOLD_CONTENT_DIR "/scenes")) {
            if (entry.path().extension() != ".json") {
                continue;
            }
            if (const Engine::ParsedJson scene = Engine::ParseJson(ReadText(entry.path()))) {
                mix.Read(*scene, entry.path().stem().string());
            }
        }
        return mix;
    }
};

/// One way to make a unit and how many of the crowd it makes.
struct UnitSource {
    const UnitSpawnConfig* config = nullptr;
    const Engine::Template* source = nullptr;
    Kind kind = Kind::None;
    int count = 0;
};

/// `total` units shared out by weight, the remainders going to the largest fractions.
std::vector<UnitSource> ShareOut(const ShippedMix& mix, int total) {
    std::vector<UnitSource> sources;
    std::vector<double> weights;
    for (const auto& [path, weight] : mix.templates) {
        if (const auto* source = Engine::AssetDatabase::Load<Engine::Template>(path)) {
            sources.push_back({nullptr, source, KindOf(path), 0});
            weights.push_back(weight);
        }
    }
    for (const auto& [path, weight] : mix.configs) {
        if (const auto* config = Engine::AssetDatabase::Load<UnitSpawnConfig>(path)) {
            sources.push_back({config, nullptr, KindOf(path), 0});
            weights.push_back(weight);
        }
    }
    double sum = 0.0;
    for (const double weight : weights) {
        sum += weight;
    }
    if (sum <= 0.0) {
        return {};
    }
    std::vector<std::pair<double, size_t>> fractions;
    int given = 0;
    for (size_t i = 0; i < sources.size(); ++i) {
        const double exact = total * weights[i] / sum;
        sources[i].count = static_cast<int>(exact);
        given += sources[i].count;
        fractions.emplace_back(exact - sources[i].count, i);
    }
    std::sort(fractions.begin(), fractions.end(), std::greater<>());
    for (size_t i = 0; given < total && i < fractions.size(); ++i, ++given) {
        ++sources[fractions[i].second].count;
    }
    return sources;
}

/// The game started with `--level TOWN` on a player data folder of its own, run until the level plays.
bool LoadTown(const std::filesystem::path& data) {
    if (!Benchmarks::LaunchLevel(TOWN, data, FRAME, MAX_LOADING_FRAMES)) {
        return false;
    }
    // The level's objects start, and its mesh is baked, in its first frames.
    for (int frames = 0; !Engine::NavMesh::IsBuilt() && frames < MAX_LOADING_FRAMES; ++frames) {
        Engine::FrameLoop::RunFrame(FRAME);
    }
    return Engine::SceneManager::ActiveSceneName() == TOWN && Engine::NavMesh::IsBuilt();
}

/// A point on the navigation mesh drawn inside the town's walls; the town's middle when none is found.
Vector3 NavPoint(float half) {
    Engine::NavMeshHit hit;
    for (int i = 0; i < PLACE_TRIES; ++i) {
        const Vector3 drawn{Engine::Random::Range(-half, half), 0.0f, Engine::Random::Range(-half, half)};
        if (Engine::NavMesh::SamplePosition(drawn, hit, PLACE_SEARCH)) {
            return hit.Position;
        }
    }
    return {};
}

/// The town's traffic route as closed rings of points, one per ring under the route's object.
std::vector<std::vector<Vector3>> RouteRings(const TrafficManager& traffic) {
    std::vector<std::vector<Vector3>> rings;
    const TrafficRouteController* route = traffic.TrafficRouteController();
    if (route == nullptr) {
        return rings;
    }
    for (const Engine::Transform* ring : route->GetTransform().Children()) {
        std::vector<Vector3> points;
        for (const WaypointBase* point : ring->GetObject().GetComponentsInChildren<WaypointBase>()) {
            points.push_back(point->Target().Position());
        }
        if (points.size() >= 2) {
            rings.push_back(std::move(points));
        }
    }
    return rings;
}

/// A place `along` metres around a closed ring, and the way on from there.
std::pair<Vector3, Vector3> AlongRing(const std::vector<Vector3>& ring, float along) {
    for (size_t i = 0;; i = (i + 1) % ring.size()) {
        const Vector3 from = ring[i];
        const Vector3 to = ring[(i + 1) % ring.size()];
        const float length = Vector3::Distance(from, to);
        if (along <= length && length > 0.0f) {
            return {from + (to - from) * (along / length), (to - from) / length};
        }
        along -= length;
    }
}

float RingLength(const std::vector<Vector3>& ring) {
    float length = 0.0f;
    for (size_t i = 0; i < ring.size(); ++i) {
        length += Vector3::Distance(ring[i], ring[(i + 1) % ring.size()]);
    }
    return length;
}

/// The loaded town's crowd and traffic, and what the raw copy needs of them.
struct ScaleTown {
    std::vector<Engine::Rigidbody*> unitBodies;
    std::vector<Benchmarks::TwinCar> cars;
    int aiUnits = 0;
    int trafficCars = 0;
    int kinds[4] = {};  ///< the units this fill added, by kind

    /// Stops the level's own population and traffic from coming and going, then fills the town up to
    /// `units` AI units and `carCount` traffic cars (again after losses, when called again).
    bool Fill(const ShippedMix& mix, int units, int carCount) {
        auto* population = Engine::Find::FirstObjectOfType<CitizensManager>();
        auto* traffic = Engine::Find::FirstObjectOfType<TrafficManager>();
        if (population == nullptr || traffic == nullptr) {
            return false;
        }
        population->StopAllRoutines();
        traffic->StopAllRoutines();
        Engine::Random::SetSeed(28);
        const int placed = static_cast<int>(CountAiUnits());
        for (UnitSource& source : ShareOut(mix, std::max(units - placed, 0))) {
            kinds[static_cast<int>(source.kind)] += source.count;
            for (int i = 0; i < source.count; ++i) {
                const Vector3 at = NavPoint(TOWN_HALF);
                const Engine::Quaternion facing =
                    Engine::Quaternion::Euler(0, Engine::Random::Range(0.0f, 360.0f), 0);
                if (source.config != nullptr) {
                    source.config->SpawnOne(at, facing);
                } else {
                    InGameContext::LevelObjectsPool().Pop(source.source, at, facing);
                }
            }
        }
        PlaceCars(mix, *traffic, carCount - CountTrafficCars());
        return true;
    }

    static int CountTrafficCars() {
        int count = 0;
        for (const CarObject* car : Engine::Find::ObjectsOfType<CarObject>()) {
            count += car->CurrentBrain() != nullptr ? 1 : 0;
        }
        return count;
    }

    static size_t CountAiUnits() {
        size_t count = 0;
        for (UnitPart::IUnit* unit : Engine::Find::ObjectsOfType<UnitPart::IUnit>()) {
            count += unit->IsPlayer() ? 0 : 1;
        }
        return count;
    }

    void PlaceCars(const ShippedMix& mix, const TrafficManager& traffic, int count) {
        const auto rings = RouteRings(traffic);
        const auto* brain = Engine::AssetDatabase::Load<BrainConfig>(mix.carBrain);
        std::vector<const Engine::Template*> templates;
        for (const std::string& path : mix.carTemplates) {
            if (const auto* source = Engine::AssetDatabase::Load<Engine::Template>(path)) {
                templates.push_back(source);
            }
        }
        if (rings.empty() || templates.empty() || count <= 0) {
            return;
        }
        float total = 0.0f;
        for (const auto& ring : rings) {
            total += RingLength(ring);
        }
        // Evenly spaced along all the rings together, each ring starting where the last left off.
        const float spacing = total / static_cast<float>(count);
        float along = 0.5f * spacing;
        size_t ring = 0;
        float ringStart = 0.0f;
        for (int i = 0; i < count; ++i, along += spacing) {
            while (along - ringStart > RingLength(rings[ring]) && ring + 1 < rings.size()) {
                ringStart += RingLength(rings[ring]);
                ++ring;
            }
            const auto [at, heading] = AlongRing(rings[ring], along - ringStart);
            const Engine::Template* source = templates[static_cast<size_t>(i) % templates.size()];
            Engine::SceneObject* object =
                InGameContext::LevelObjectsPool().Pop(source, at, Engine::Quaternion::LookRotation(heading));
            if (CarObject* car = object != nullptr ? object->GetComponent<CarObject>() : nullptr) {
                car->SetBrain(brain);
            }
        }
    }

    /// Every unit's body (the player's too: the raw copy steps it alike) and every wheeled body.
    void Collect() {
        unitBodies.clear();
        cars.clear();
        aiUnits = 0;
        for (UnitPart::IUnit* unit : Engine::Find::ObjectsOfType<UnitPart::IUnit>()) {
            if (auto* body = unit->sceneObject().GetComponent<Engine::Rigidbody>()) {
                unitBodies.push_back(body);
            }
            aiUnits += unit->IsPlayer() ? 0 : 1;
        }
        std::map<Engine::Rigidbody*, size_t> carOf;
        for (Engine::WheelCollider* wheel : Engine::Find::ObjectsOfType<Engine::WheelCollider>()) {
            Engine::Rigidbody* body = nullptr;
            for (Engine::Transform* at = &wheel->GetTransform(); at != nullptr && body == nullptr;
                 at = at->Parent()) {
                body = at->GetObject().GetComponent<Engine::Rigidbody>();
            }
            if (body == nullptr) {
                continue;
            }
            const auto [found, added] = carOf.try_emplace(body, cars.size());
            if (added) {
                cars.push_back({body, {}});
            }
            cars[found->second].wheels.push_back(wheel);
        }
        trafficCars = 0;
        for (const Benchmarks::TwinCar& car : cars) {
            if (const auto* object = car.body->GetObject().GetComponent<CarObject>()) {
                trafficCars += object->CurrentBrain() != nullptr ? 1 : 0;
            }
        }
    }
};

std::filesystem::path DataFolder(const char* name) {
    return std::filesystem::temp_directory_path() /
           ("townhold-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
}

/// What one town's measured frames gave, the game's and the raw copy's.
struct TownFigures {
    bool loaded = false;
    double frameSeconds = 0.0;
    int64_t allocations = 0;
    double bulletSeconds = 0.0;  ///< the engine's time inside Bullet calls, per frame
    double engineTickSeconds = 0.0;
    uint64_t paths = 0;
    uint64_t samples = 0;
    size_t lost = 0;
    int unitsAtStart = 0;
    double overheadSeconds = 0.0;  ///< the copy's noting, per frame, taken off the figures above
    int manifolds = 0;             ///< the engine's, at the end
    int pairs = 0;
    size_t objects = 0;
    int joints = 0;
    int movingBodies = 0;  ///< the engine's moving bodies at the end, and those slow enough to sleep
    int bodiesAtRest = 0;
    int manifoldsAtStart = 0;  ///< the engine's, at the start
    Benchmarks::ScaleTownTwin::Changes changes;
    ScaleTown town;
    Benchmarks::ScaleTownTwin::Figures raw;

    double RawSeconds() const { return raw.bulletSeconds + raw.detourSeconds; }
};

/// Loads and fills the town, warms it up, times `measured` frames while recording them, replays them on
/// the raw copy, and unloads the town.
TownFigures MeasureTown(const ShippedMix& mix, int units, int carCount, int warmUp, int measured) {
    TownFigures figures;
    const std::filesystem::path data = DataFolder("scale");
    if (!LoadTown(data) || !figures.town.Fill(mix, units, carCount)) {
        Benchmarks::CloseLevel(data);
        return figures;
    }
    figures.loaded = true;
    for (int i = 0; i < warmUp; ++i) {
        Engine::FrameLoop::RunFrame(FRAME);
    }
    // The warm-up's fights took some units: filled up again, and their brains given a moment.
    figures.town.Fill(mix, units, carCount);
    for (int i = 0; i < warmUp / 4; ++i) {
        Engine::FrameLoop::RunFrame(FRAME);
    }
    // One copy follows the game's world through every measured frame: the crowd changes as it fights
    // (the fallen become ragdolls, the dead leave the world), and the copy changes with it at the same
    // steps, keeping its contacts from step to step as the engine's world does.
    figures.town.Collect();
    figures.unitsAtStart = figures.town.aiUnits;
    auto twin = std::make_unique<Benchmarks::ScaleTownTwin>(figures.town.unitBodies, figures.town.cars,
                                                            static_cast<size_t>(measured) * 2, MAX_QUERIES);
    Engine::BulletClock::Reset();
    twin->Start();
    const int64_t before = Benchmarks::AllocationCount();
    const Clock::time_point begin = Clock::now();
    for (int i = 0; i < measured; ++i) {
        Engine::FrameLoop::RunFrame(FRAME);
        twin->EndFrame();
    }
    const Clock::duration spent = Clock::now() - begin;
    figures.allocations = Benchmarks::AllocationCount() - before - twin->OverheadAllocations();
    twin->Stop();
    // The copy's noting ran inside the game's frames and inside its Bullet calls: it is not the game's.
    const double overhead = twin->OverheadSeconds();
    figures.frameSeconds = (std::chrono::duration<double>(spent).count() - overhead) / measured;
    figures.bulletSeconds = (Engine::BulletClock::Seconds() - overhead) / measured;
    figures.overheadSeconds = overhead / measured;
    figures.engineTickSeconds = twin->EngineTickSeconds() / measured;
    figures.paths = twin->Log().paths;
    figures.samples = twin->Log().samples;
    figures.lost = twin->StepsLost() + twin->Log().dropped;
    figures.town.Collect();
    figures.changes = twin->Noted();
    figures.raw = twin->Replay();
    figures.manifolds = twin->EngineManifolds();
    figures.pairs = twin->EnginePairs();
    figures.objects = twin->EngineObjects();
    figures.joints = twin->EngineJoints();
    figures.movingBodies = twin->EngineMovingBodies();
    figures.bodiesAtRest = twin->EngineBodiesAtRest();
    figures.manifoldsAtStart = twin->EngineManifoldsAtStart();
    twin.reset();
    Benchmarks::CloseLevel(data);
    return figures;
}

void ScaleTownFrame(benchmark::State& state) {
    const bool smoke = Benchmarks::IsSmokeRun();
    const int measured = smoke ? SMOKE_MEASURED_FRAMES : MEASURED_FRAMES;
    const int warmUp = smoke ? SMOKE_WARM_UP_FRAMES : WARM_UP_FRAMES;
    const ShippedMix mix = ShippedMix::Load();
    TownFigures full;
    for (auto _ : state) {
        full = MeasureTown(mix, smoke ? SMOKE_UNITS : UNITS, smoke ? SMOKE_CARS : CARS, warmUp, measured);
        state.SetIterationTime(full.frameSeconds);
    }
    if (!full.loaded) {
        state.SkipWithError(("the level " + TOWN + " did not load with its population and traffic").c_str());
        return;
    }
    const ScaleTown& town = full.town;
    state.counters["frame_ms"] = full.frameSeconds * 1e3;
    state.counters["allocs_per_frame"] = static_cast<double>(full.allocations) / measured;
    state.counters["bullet_ms"] = full.bulletSeconds * 1e3;
    state.counters["engine_tick_ms"] = full.engineTickSeconds * 1e3;
    state.counters["paths_per_frame"] = static_cast<double>(full.paths) / measured;
    state.counters["samples_per_frame"] = static_cast<double>(full.samples) / measured;
    state.counters["ai_units"] = full.unitsAtStart;
    state.counters["ai_units_standing_at_end"] = town.aiUnits;
    state.counters["added_citizens"] = town.kinds[static_cast<int>(Kind::Citizen)];
    state.counters["added_police"] = town.kinds[static_cast<int>(Kind::Police)];
    state.counters["added_bandits"] = town.kinds[static_cast<int>(Kind::Bandit)];
    state.counters["added_zombies"] = town.kinds[static_cast<int>(Kind::Zombie)];
    state.counters["traffic_cars"] = town.trafficCars;
    const Benchmarks::ScaleTownTwin::Changes& noted = full.changes;
    state.counters["twin_vehicles"] = static_cast<double>(noted.vehicles);
    state.counters["twin_objects_added"] = static_cast<double>(noted.objectsAdded);
    state.counters["twin_objects_removed"] = static_cast<double>(noted.objectsRemoved);
    state.counters["twin_objects_rebuilt"] = static_cast<double>(noted.objectsRebuilt);
    state.counters["twin_joints_added"] = static_cast<double>(noted.jointsAdded);
    state.counters["twin_joints_removed"] = static_cast<double>(noted.jointsRemoved);
    state.counters["twin_joints_skipped"] = static_cast<double>(noted.jointsSkipped);
    state.counters["twin_placed_per_frame"] = static_cast<double>(noted.placed) / measured;
    state.counters["twin_velocities_per_frame"] = static_cast<double>(noted.velocitiesSet) / measured;
    state.counters["twin_forces_per_frame"] = static_cast<double>(noted.forcesSet) / measured;
    state.counters["twin_overhead_ms"] = full.overheadSeconds * 1e3;
    state.counters["engine_manifolds"] = full.manifolds;
    state.counters["raw_manifolds"] = full.raw.manifolds;
    state.counters["engine_manifolds_at_start"] = full.manifoldsAtStart;
    state.counters["raw_manifolds_first_step"] = full.raw.manifoldsAfterFirstStep;
    state.counters["engine_pairs"] = full.pairs;
    state.counters["raw_pairs"] = full.raw.pairs;
    state.counters["engine_objects"] = static_cast<double>(full.objects);
    state.counters["raw_objects"] = full.raw.objects;
    state.counters["engine_joints"] = full.joints;
    state.counters["engine_moving_bodies"] = full.movingBodies;
    state.counters["engine_bodies_at_rest"] = full.bodiesAtRest;
    state.counters["raw_joints"] = full.raw.joints;
    state.counters["twin_lost"] = static_cast<double>(full.lost);
    state.counters["raw_bullet_ms"] = full.raw.bulletSeconds * 1e3;
    state.counters["raw_step_ms"] = full.raw.stepSeconds * 1e3;
    state.counters["raw_tick_ms"] = full.raw.tickSeconds * 1e3;
    state.counters["raw_detour_ms"] = full.raw.detourSeconds * 1e3;
    state.counters["game_to_raw"] = full.RawSeconds() > 0.0 ? full.frameSeconds / full.RawSeconds() : 0.0;
    if (smoke) {
        return;  // the smaller town only gives the growth figures, which a smoke run does not need
    }
    const TownFigures small = MeasureTown(mix, SMALL_UNITS, SMALL_CARS, warmUp, measured);
    if (!small.loaded || small.frameSeconds <= 0.0) {
        return;
    }
    state.counters["small_frame_ms"] = small.frameSeconds * 1e3;
    state.counters["small_raw_ms"] = small.RawSeconds() * 1e3;
    state.counters["scale_1000_to_100"] = full.frameSeconds / small.frameSeconds;
    // The growth the raw scene has of its own, and what the engine adds on top of it.
    const double rawScale = small.RawSeconds() > 0.0 ? full.RawSeconds() / small.RawSeconds() : 0.0;
    state.counters["raw_scale_1000_to_100"] = rawScale;
    state.counters["engine_share_of_scale"] =
        rawScale > 0.0 ? full.frameSeconds / small.frameSeconds / rawScale : 0.0;
}
BENCHMARK(ScaleTownFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
