// Object-pool round trips of a level's worth of in-game objects: 1,000 taken out and given back.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "LevelBenchWorld.h"
#include "frame/context/InGameContext.h"
#include "frame/objects/InGameObjectBase.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/tags/InGameContainer.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/TypeRegistry.h"

namespace {

// Smallest in-game object the pool can be exercised with. It belongs to no team: the getter
// returns null and the setter drops its argument.
class PoolBenchWalker : public MainProject::InGameObjectBase {
public:
    const MainProject::TeamConfig* Team() const override { return nullptr; }
    void SetTeam(const MainProject::TeamConfig*) override {}
};

// The template JSON written by the benchmark names its component by this same string, so renaming
// the class means changing both.
TOWNHOLD_COMPONENT(PoolBenchWalker);

void PoolPopPush(benchmark::State& state) {
    // The process id in the name keeps two runs at the same time from writing and deleting each
    // other's files.
    const auto root =
        std::filesystem::temp_directory_path() / ("townhold-poolbench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "templates");
    std::filesystem::create_directories(root / "tags");
    // The stream is a temporary destroyed at the end of the statement, which closes the file, so
    // the content is on hand before the load below reads it.
    std::ofstream(root / "tags" / "Citizen.json") << R"({"type": "ObjectTag"})";
    std::ofstream(root / "tags" / "Walking.json") << R"({"type": "ObjectTag"})";
    std::ofstream(root / "templates" / "Walker.json") << R"({"type": "Template", "root": {"name": "Walker",
        "components": [{"type": "PoolBenchWalker", "aliveTags": ["tags/Citizen"], "activeTags": ["tags/Walking"]}],
        "children": [{"name": "Body"}, {"name": "Hat"}]}})";
    Benchmarks::ResetLevelBenchWorld();
    Engine::Content::SetRoot(root);
    Engine::AssetDatabase::Clear();
    MainProject::InGameContext::Current = std::make_unique<MainProject::InGameContext>();
    const auto* walker = Engine::AssetDatabase::Load<Engine::Template>("templates/Walker");
    Shared::ObjectsPool& pool = Shared::ObjectsPool::GetInstance();

    const int count = static_cast<int>(state.range(0));
    std::vector<Engine::SceneObject*> taken(static_cast<size_t>(count));
    // Untimed first round. All objects are held at once before any goes back, so the pool has to
    // provide `count` separate ones; popping and pushing one at a time could get by with a single
    // object.
    for (Engine::SceneObject*& object : taken) {
        object = pool.Pop(walker);
    }
    for (Engine::SceneObject* object : taken) {
        pool.Push(object);
    }
    // Each iteration gives back everything it took, so the next one starts with the same objects
    // in the pool.
    for (auto _ : state) {
        for (Engine::SceneObject*& object : taken) {
            object = pool.Pop(walker);
        }
        for (Engine::SceneObject* object : taken) {
            pool.Push(object);
        }
    }
    // One item is a pop together with its push: 10 iterations at 1,000 objects count as 10,000
    // items.
    state.SetItemsProcessed(state.iterations() * count);

    // The scene goes first, while the context and the loaded template still exist.
    Engine::SceneManager::UnloadEverything();
    MainProject::InGameContext::Current.reset();
    Engine::AssetDatabase::Clear();
    std::filesystem::remove_all(root);
}
BENCHMARK(PoolPopPush)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
