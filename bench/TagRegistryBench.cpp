// Tag-registry queries over a level-sized population: the visits and counts that AI, estimations and
// nearest-object searches run every frame. "allocs" reports heap allocations per query (should be 0).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "LevelBenchWorld.h"
#include "frame/context/InGameContext.h"
#include "frame/objects/InGameObjectBase.h"
#include "frame/tags/InGameContainer.h"
#include "frame/tags/ObjectTag.h"
#include "frame/units/IUnit.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace {

using MainProject::InGameContainer;
using MainProject::ObjectTag;
using MainProject::UnitPart::IUnit;
using MainProject::UnitPart::UnitIdProxy;

// Sets both the number of units built and the items each iteration is credited with in `Report`,
// so the throughput figure follows when it changes.
constexpr int POPULATION = 10000;

// The least a unit needs to be found through the registry: it has no team and no car, so a query's
// cost is not mixed with real unit logic.
class BenchUnit : public MainProject::InGameObjectBase, public virtual IUnit {
public:
    const MainProject::TeamConfig* Team() const override { return nullptr; }
    void SetTeam(const MainProject::TeamConfig*) override {}
    MainProject::CarObject* CurrentCar() const override { return nullptr; }
    bool IsAvailable() const override { return available; }
    UnitIdProxy CurrentUnitProxy() const override { return handle; }
    // The handle is made after the base class has enabled the object; until then
    // `CurrentUnitProxy` returns a default-constructed one.
    void OnEnable() override {
        InGameObjectBase::OnEnable();
        handle = UnitIdProxy(*this);
    }

    bool available = true;

private:
    UnitIdProxy handle;
};

/// 10,000 units: every one a citizen, every third police, every fifth a bandit, every seventh
/// unavailable; the components sit on objects that also carry a few unrelated parts.
struct Population {
    // Units are registered by the addresses of these members, so the tags must outlive the
    // registry's use of them. No unit ever gets `unused`.
    ObjectTag citizen, police, bandit, unused;

    Population() {
        Benchmarks::ResetLevelBenchWorld();
        // Must come before `Registry()`, which dereferences `Current` unchecked.
        MainProject::InGameContext::Current = std::make_unique<MainProject::InGameContext>();
        InGameContainer& registry = Registry();
        for (int i = 0; i < POPULATION; ++i) {
            Engine::SceneObject& object = Engine::SceneObject::Create("unit");
            object.AddComponent<Engine::Component>();
            object.AddComponent<Engine::Component>();
            BenchUnit& unit = object.AddComponent<BenchUnit>();
            // Multiples of 7 from 0 to 9996 are unavailable: 1,429 units, leaving 8,571 available.
            // Unit 0 is among them and also carries all three tags.
            unit.available = i % 7 != 0;
            registry.AddTag(&unit, &citizen);
            if (i % 3 == 0)
                registry.AddTag(&unit, &police);
            if (i % 5 == 0)
                registry.AddTag(&unit, &bandit);
        }
    }
    // The units go while their registry still exists, then the context goes. The tags are
    // destroyed last, as members outlive the destructor's body.
    ~Population() {
        Engine::SceneManager::UnloadEverything();
        MainProject::InGameContext::Current.reset();
    }

    static InGameContainer& Registry() { return *MainProject::InGameContext::Current->Container; }
    // The sets overlap on purpose: 10,000 citizens, 3,334 police and 2,000 bandits make 15,334
    // memberships over 10,000 distinct units.
    std::array<const ObjectTag*, 3> Tags() const { return {&citizen, &police, &bandit}; }
};

// `allocationsBefore` has to be read after the set-up and the untimed first query, or their
// allocations would be spread over the iterations.
void Report(benchmark::State& state, int64_t allocationsBefore) {
    state.SetItemsProcessed(state.iterations() * POPULATION);
    state.counters["allocs"] = Benchmarks::PerIteration(state, allocationsBefore);
}

void TagVisitObjects(benchmark::State& state) {
    // Built before the loop, so outside the timing, and built afresh whenever the library calls
    // this function again to settle its iteration count.
    Population level;
    const auto tags = level.Tags();
    long sum = 0;
    // One untimed pass first, so that anything allocated only on a first query stays out of
    // "allocs".
    level.Registry().DoForEachObject([&](MainProject::ISceneObject&) { ++sum; }, tags);
    const int64_t before = Benchmarks::AllocationCount();
    for (auto _ : state) {
        level.Registry().DoForEachObject([&](MainProject::ISceneObject&) { ++sum; }, tags);
    }
    benchmark::DoNotOptimize(sum);
    Report(state, before);
}
BENCHMARK(TagVisitObjects)->Unit(benchmark::kMicrosecond);

void TagVisitUnits(benchmark::State& state) {
    Population level;
    const auto tags = level.Tags();
    long available = 0;
    // The bool adds 0 or 1, which makes every visit pay for a virtual call on the unit.
    level.Registry().DoForEach([&](IUnit& unit) { available += unit.IsAvailable(); }, tags);
    const int64_t before = Benchmarks::AllocationCount();
    for (auto _ : state) {
        level.Registry().DoForEach([&](IUnit& unit) { available += unit.IsAvailable(); }, tags);
    }
    benchmark::DoNotOptimize(available);
    Report(state, before);
}
BENCHMARK(TagVisitUnits)->Unit(benchmark::kMicrosecond);

void TagActiveUnitsIntoCallerBuffer(benchmark::State& state) {
    Population level;
    const auto tags = level.Tags();
    // Kept outside the loop so that capacity gained in the first call can serve the later ones.
    std::vector<UnitIdProxy> found;
    level.Registry().GetActiveUnitsByTags(tags, found);
    const int64_t before = Benchmarks::AllocationCount();
    for (auto _ : state) {
        level.Registry().GetActiveUnitsByTags(tags, found);
        benchmark::DoNotOptimize(found.data());
    }
    Report(state, before);
}
BENCHMARK(TagActiveUnitsIntoCallerBuffer)->Unit(benchmark::kMicrosecond);

void TagCountDistinct(benchmark::State& state) {
    Population level;
    const auto tags = level.Tags();
    benchmark::DoNotOptimize(level.Registry().GetCount(tags));
    const int64_t before = Benchmarks::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(level.Registry().GetCount(tags));
    }
    Report(state, before);
}
BENCHMARK(TagCountDistinct)->Unit(benchmark::kMicrosecond);

void TagCountAndMembership(benchmark::State& state) {
    Population level;
    const auto tags = level.Tags();
    // `unused` has no members, so a match can only come from `bandit`, the second tag.
    const std::array<const ObjectTag*, 2> rare{&level.unused, &level.bandit};
    // Dereferencing `begin()` needs at least one police unit; unit 0 guarantees it.
    const MainProject::ISceneObject* someone = *level.Registry().GetObjectsByTag(&level.police)->begin();
    const int64_t before = Benchmarks::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(level.Registry().GetCount(&level.police));
        benchmark::DoNotOptimize(level.Registry().HasTag(someone, &level.bandit));
        benchmark::DoNotOptimize(level.Registry().HasAnyTag(someone, rare));
    }
    benchmark::DoNotOptimize(tags);
    // `Report` is not used because these lookups are not a pass over the population. The figure
    // covers all three queries of an iteration together.
    state.counters["allocs"] = Benchmarks::PerIteration(state, before);
}
BENCHMARK(TagCountAndMembership);

}  // namespace
