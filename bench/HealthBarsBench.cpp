// The health-bar panel's late step over a level's worth of records: 1,000 unit healths, 100 of them hurt
// and shown. Beside it, the bare projection of the 100 shown points, which any pinned bar must pay; the
// panel's own share is the rest.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "LevelBenchWorld.h"
#include "frame/ui/UIExtensions.h"
#include "levelscript/hud/HealthBarPanel.h"
#include "levelscript/hud/HudTestSupport.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/FakeUnit.h"

namespace {

// Every tenth of the 1,000 records is hurt, at indices 0, 10, up to 990, which gives the 100 shown
// bars.
constexpr int RECORDS = 1000;
constexpr int SHOWN_EVERY = 10;

void HealthBarsLateStep(benchmark::State& state) {
    const auto root =
        std::filesystem::temp_directory_path() / ("townhold-barsbench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "templates");
    // Both image fields hold 2, the id of the Fill child, so a single Image serves as line and
    // progress.
    std::ofstream(root / "templates" / "Bar.json") << R"({"type": "Template", "root": {"name": "Bar", "id": 1,
        "components": [{"type": "RectTransform", "SizeDelta": [120, 16]},
                       {"type": "HealthBar", "lineImage": 2, "progressImage": 2}],
        "children": [{"name": "Fill", "id": 2, "components": [{"type": "RectTransform"},
                      {"type": "Image", "Type": 3, "FillMethod": 0}]}]}})";
    // Refers to the bar by its content path, so both files have to lie under the same content
    // root.
    std::ofstream(root / "templates" / "Panel.json")
        << R"({"type": "Template", "root": {"name": "Bars", "id": 1,
        "components": [{"type": "RectTransform", "SizeDelta": [1280, 720]},
                       {"type": "HealthBarPanel", "defaultHealthBarTemplate": "templates/Bar", "root": 1}]}})";
    Benchmarks::ResetLevelBenchWorld();
    Engine::Content::SetRoot(root);
    Engine::AssetDatabase::Clear();
    // Matches the panel's SizeDelta of 1280 by 720, so the rectangle that points are projected
    // into is as large as the screen.
    Engine::Screen::SetSize(1280, 720);

    Engine::SceneObject& cameraObject = Engine::SceneObject::Create("Main Camera");
    // Marks the camera that Camera::Main() is to return for the raw projection below.
    cameraObject.AddComponent<Engine::Camera>().IsMain = true;
    Engine::SceneObject& canvas = Engine::SceneObject::Create("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    Engine::InstantiateParams params;
    params.parent = &canvas.GetTransform();
    params.worldSpace = false;
    Engine::SceneObject& panelObject =
        Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Panel"), params);
    auto* panel = panelObject.GetComponent<MainProject::UiPart::HealthBarPanel>();
    auto* rect = panelObject.GetComponent<Engine::RectTransform>();

    std::vector<Engine::Vector3> shownPoints;
    for (int i = 0; i < RECORDS; ++i) {
        Engine::SceneObject& unit = Engine::SceneObject::Create("Unit" + std::to_string(i));
        // Lays the units out in 25 rows of 40: x runs from -20 to 19 and z from 10 to 34. Unit 999
        // has column 39 and row 24, so it stands at x 19, z 34.
        const Engine::Vector3 position(static_cast<float>(i % 40) - 20.0f, 0.0f,
                                       10.0f + static_cast<float>(i / 40));
        unit.GetTransform().SetPosition(position);
        auto& health = unit.AddComponent<Testing::ScriptedBarHealth>();
        auto& fake = unit.AddComponent<Testing::FakeUnit>();
        if (i % SHOWN_EVERY == 0) {
            health.current = 50.0f;
            // Adds the same 2 m offset that the panel is given below, so the raw loop projects the
            // points that the bars are pinned to.
            shownPoints.push_back(position + Engine::Vector3(0.0f, 2.0f, 0.0f));
        }
        panel->Add(&health, &fake, {0.0f, 2.0f, 0.0f});
    }
    // An untimed first step, so that the work of showing the hurt units' bars for the first time
    // stays out of the timings and the allocation count.
    panel->LateUpdate();

    // The bare projection first, on the same rectangle and camera, for the ratio.
    const Engine::Camera* camera = Engine::Camera::Main();
    // Collects every result and goes to DoNotOptimize afterwards; without a use of the results the
    // compiler could drop the projections.
    float sink = 0.0f;
    const auto rawBegin = std::chrono::steady_clock::now();
    // 2,000 rounds of 100 points are 200,000 projections. Dividing by the rounds leaves the time
    // for 100 points, the same unit as one panel step.
    constexpr int RAW_ROUNDS = 2000;
    for (int round = 0; round < RAW_ROUNDS; ++round) {
        for (const Engine::Vector3& point : shownPoints) {
            sink += Shared::Helpers::UIExtensions::WorldToLocalPointInRectangle(*rect, camera, point).x;
        }
    }
    const double rawSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - rawBegin).count() / RAW_ROUNDS;
    benchmark::DoNotOptimize(sink);

    const int64_t allocationsBefore = Benchmarks::AllocationCount();
    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        // Each step is timed with the same clock as the raw loop, so the ratio compares like with
        // like.
        const auto begin = std::chrono::steady_clock::now();
        panel->LateUpdate();
        spent += std::chrono::steady_clock::now() - begin;
    }
    // Falls back to 1 so that the division below is defined when no iteration ran.
    const double iterations = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1.0;
    const double stepSeconds = std::chrono::duration<double>(spent).count() / iterations;
    state.counters["allocs_per_step"] = Benchmarks::PerIteration(state, allocationsBefore);
    state.counters["raw_us"] = rawSeconds * 1e6;
    state.counters["step_us"] = stepSeconds * 1e6;
    // With 10 us raw and 15 us for a step this is 1.5: the projection accounts for 1 and the
    // panel's own work for 0.5.
    state.counters["ratio_to_raw"] = rawSeconds > 0.0 ? stepSeconds / rawSeconds : 0.0;

    Engine::SceneManager::UnloadEverything();
    Engine::AssetDatabase::Clear();
    std::filesystem::remove_all(root);
}
BENCHMARK(HealthBarsLateStep)->Unit(benchmark::kMicrosecond);

}  // namespace
