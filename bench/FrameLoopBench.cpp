// Per-frame cost of the engine core on fixed scenes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "LevelBenchWorld.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"

namespace {

// Serves both benchmarks: one adds it from code, the other names it in its template's JSON.
class Spinner : public Engine::Component {
public:
    float Speed = 90;  ///< degrees per second
    float angle = 0;

    void Update() override { angle += Speed * Engine::Time::DeltaTime(); }

    template <class V>
    void VisitFields(V& visit) {
        // The name has to match the "Speed" key in the template text below. `angle` is not
        // visited, so it is run-time state that starts at 0.
        visit("Speed", Speed);
    }
};

TOWNHOLD_COMPONENT(Spinner);

void ResetWorld() {
    Benchmarks::ResetLevelBenchWorld();
}

void FrameWithUpdatingComponents(benchmark::State& state) {
    ResetWorld();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Engine::SceneObject::Create("spinner").AddComponent<Spinner>();
    }
    // Runs outside the timed loop, so work that a new component causes on its first frame is not
    // measured.
    Engine::FrameLoop::RunFrame(1.0 / 60.0);
    for (auto _ : state) {
        Engine::FrameLoop::RunFrame(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * count);
    ResetWorld();
}
BENCHMARK(FrameWithUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void InstantiateFromTemplate(benchmark::State& state) {
    // The process id in the folder name keeps two runs at the same time from overwriting or
    // deleting each other's files.
    const auto root =
        std::filesystem::temp_directory_path() / ("townhold-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "templates");
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before Load reads it.
    std::ofstream(root / "templates" / "Crate.json") << R"({"type": "Template", "root":
        {"name": "Crate", "components": [{"type": "Spinner", "Speed": 45}],
         "children": [{"name": "Lid", "position": [0, 1, 0], "components": [{"type": "Spinner"}]},
                      {"name": "Body", "components": [{"type": "Spinner"}]}]}})";
    Engine::Content::SetRoot(root);
    Engine::AssetDatabase::Clear();
    const auto* crate = Engine::AssetDatabase::Load<Engine::Template>("templates/Crate");
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Dropping the previous iteration's objects is kept off the clock. Each crate is three
        // objects with a Spinner apiece, so 1,000 crates build 3,000 objects per iteration, though
        // a crate counts as one item.
        state.PauseTiming();
        ResetWorld();
        state.ResumeTiming();
        for (int i = 0; i < count; ++i) {
            benchmark::DoNotOptimize(&Engine::Instantiate(*crate));
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    ResetWorld();
    // `crate` came from this database and is used by every iteration, so the cache is emptied
    // after the loop.
    Engine::AssetDatabase::Clear();
    std::filesystem::remove_all(root);
}
BENCHMARK(InstantiateFromTemplate)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
