// Nearest-thing searches of the AI and combat code over a level full of tagged objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "LevelBenchWorld.h"
#include "frame/context/InGameContext.h"
#include "frame/helpers/DistanceExtensions.h"
#include "frame/ids/IProxyId.h"
#include "frame/tags/InGameContainer.h"
#include "frame/tags/ObjectTag.h"
#include "frame/units/IUnit.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "support/FakeUnit.h"

namespace {

using namespace MainProject;
using UnitPart::UnitIdProxy;

using BenchUnit = Testing::FakeUnit;

/// A level with `count` units spread over 400 x 400 m, half tagged citizen and half police; every
/// tenth one unavailable.
struct Level {
    // The level owns both tags, and their addresses go into `tags` and into the container. A Level
    // therefore has to stay where it was built, as it does in Run.
    ObjectTag citizen;
    ObjectTag police;
    std::vector<const ObjectTag*> tags{&citizen, &police};
    std::vector<UnitIdProxy> handles;

    explicit Level(int count) {
        Benchmarks::ResetLevelBenchWorld();
        // Has to follow the reset, which seeds the generator with 7; set earlier, 11 would be
        // overwritten and the positions would change.
        Engine::Random::SetSeed(11);
        InGameContext::Current = std::make_unique<InGameContext>();
        for (int i = 0; i < count; ++i) {
            Engine::SceneObject& object = Engine::SceneObject::Create("unit");
            object.GetTransform().SetPosition(
                {Engine::Random::Range(-200.0f, 200.0f), 0.0f, Engine::Random::Range(-200.0f, 200.0f)});
            BenchUnit& unit = object.AddComponent<BenchUnit>();
            // Units 0, 10, 20 and so on are unavailable. Those indices are even, so they are all
            // citizens: of 1,000 units, 500 are police, all available, and 500 are citizens, 400
            // of them available.
            unit.available = i % 10 != 0;
            InGameContext::Current->Container->AddTag(&unit, i % 2 == 0 ? &citizen : &police);
            handles.push_back(unit.CurrentUnitProxy());
        }
    }
    // The body runs before the members are destroyed, so the context and the scene are gone while
    // the tags they were given still exist.
    ~Level() {
        InGameContext::Current.reset();
        Engine::SceneManager::UnloadEverything();
        Engine::Lifecycle::ForgetAll();
    }
};

// Builds the level once outside the timed loop, so a measurement covers the query and the step of
// the search point, not the creation of units.
template <class Query>
void Run(benchmark::State& state, Query query) {
    Level level(static_cast<int>(state.range(0)));
    Engine::Vector3 from(0, 0, 0);
    query(level, from);  // warms the registry's scratch sets
    const int64_t before = Benchmarks::AllocationCount();
    for (auto _ : state) {
        // Moves the search point every time so that no two successive queries are the same: x
        // climbs from 1 to 151, jumps to -150 and climbs again, staying inside the 400 m field.
        from.x = from.x > 150.0f ? -150.0f : from.x + 1.0f;
        query(level, from);
    }
    state.counters["allocs_per_query"] = Benchmarks::PerIteration(state, before);
    // An item is a unit in the level, not a query, so the rates for 1,000 and 10,000 units can be
    // compared directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ClosestObjectByTags(benchmark::State& state) {
    Run(state, [](Level& level, Engine::Vector3 from) {
        benchmark::DoNotOptimize(Helpers::DistanceExtensions::GetClosestObject(from, level.tags));
    });
}
BENCHMARK(ClosestObjectByTags)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void ClosestUnitByTags(benchmark::State& state) {
    Run(state, [](Level& level, Engine::Vector3 from) {
        UnitIdProxy found = Helpers::DistanceExtensions::GetClosestUnit(from, level.tags);
        benchmark::DoNotOptimize(found);
    });
}
BENCHMARK(ClosestUnitByTags)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void ClosestUnitOfHandles(benchmark::State& state) {
    Run(state, [](Level& level, Engine::Vector3 from) {
        // Searches the handle list directly, with no tag lookup; it holds the same units in
        // creation order.
        UnitIdProxy found = Helpers::DistanceExtensions::GetClosestUnit(from, level.handles);
        benchmark::DoNotOptimize(found);
    });
}
BENCHMARK(ClosestUnitOfHandles)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
