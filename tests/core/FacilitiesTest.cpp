/*
 * Checks the ordered list that installs and resets engine state, first on a private list with
 * logging callbacks, then on the real registrations. The last test dirties many parts of the
 * engine, makes one reset call and reads everything back. It depends on that call also installing
 * again, because scenes are loaded and stepped afterwards.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Facilities.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "support/HookRecorder.h"

namespace Testing {
namespace {

using Engine::FacilityOrder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(FacilityList, InstallsAndResetsInTheDeclaredOrderWhateverOrderTheyRegisterIn) {
    Engine::FacilityList list;
    std::vector<std::string> calls;
    // The callbacks copy the name because they run long after this call has returned, but refer to
    // the log, which lives as long as the list.
    const auto add = [&list, &calls](FacilityOrder order, const std::string& name) {
        list.Add(order, name,
                 {[&calls, name] { calls.push_back("install " + name); },
                  [&calls, name] { calls.push_back("reset " + name); }});
    };
    // As the linker might happen to order their files.
    add(FacilityOrder::Tweens, "Tweens");
    add(FacilityOrder::Time, "Time");
    add(FacilityOrder::Game, "Zoo");
    add(FacilityOrder::Cutscenes, "Cutscenes");
    add(FacilityOrder::Scenes, "Scenes");
    add(FacilityOrder::Game, "Alpha");

    list.InstallAll();
    // The second call must add nothing to the log.
    list.InstallAll();
    EXPECT_THAT(calls, ElementsAre("install Scenes", "install Alpha", "install Zoo", "install Cutscenes",
                                   "install Tweens", "install Time"))
        << "each installs once, game facilities by name";
    calls.clear();
    list.ResetAll();
    EXPECT_THAT(calls, ElementsAre("reset Scenes", "reset Alpha", "reset Zoo", "reset Cutscenes",
                                   "reset Tweens", "reset Time"));
}

TEST(FacilityList, AllOfTheEnginesStateIsRegisteredOnceInItsPlace) {
    const std::vector<std::string> expected = {
        "Scenes",  "Physics", "Navigation", "Animation",   "Particles", "Cutscenes", "Tweens",
        "Cameras", "Audio",   "Canvas",     "Sdk",         "Routines",  "Lifecycle", "LaunchHooks",
        "Time",    "Random",  "Input",      "Application", "Screen",    "SceneFiles"};
    // Filtering keeps the order and any repeats, so an engine facility registered twice or in the
    // wrong place still makes the comparison fail.
    std::vector<std::string> engine = Engine::Facilities::Names();
    // The game's own facilities come and go with the game; only the engine's are checked here.
    std::erase_if(engine, [&expected](const std::string& name) {
        return std::find(expected.begin(), expected.end(), name) == expected.end();
    });
    EXPECT_EQ(engine, expected);
}

// Never finishes by itself, so a running count of zero after the reset can only mean that the
// reset dropped it.
Engine::Routine Forever() {
    for (;;) {
        co_await Engine::WaitFrame{};
    }
}

class EngineReset : public TestWorld {};

TEST_F(EngineReset, OneCallPutsAllOfTheEnginesStateBack) {
    Engine::Random::SetSeed(0);
    // Taken from seed 0 and compared after the reset, which must restart the same sequence even
    // though seed 99 was set in between.
    const float firstRandom = Engine::Random::Value();

    Make("Host").AddComponent<HookRecorder>().StartRoutine(Forever());
    Engine::Time::SetTimeScale(0.5f);
    Engine::Input::FingerDown(0, {10, 10});
    Step(3);
    Engine::Application::Quit();
    Engine::Screen::SetSize(640, 480);
    Engine::Screen::SetSafeArea({0, 0, 600, 400});
    Engine::Screen::SetMobilePlatform(true);
    Engine::Screen::SetDpi(300);
    Engine::Random::SetSeed(99);
    int customBuilds = 0;
    // The builder refers to a local counter, so it must not stay installed once this test returns.
    Engine::SceneManager::SetSceneBuilder([&customBuilds](const std::string&, Engine::Scene&) {
        ++customBuilds;
        return true;
    });

    Engine::Facilities::ResetAndInstallAll();
    // The reset unloads every scene, so the fixture must not keep pointing at one.
    scene = nullptr;

    EXPECT_THAT(Engine::SceneManager::LoadedScenes(), IsEmpty());
    EXPECT_EQ(Engine::RoutineScheduler::RunningCount(), 0u);
    EXPECT_EQ(Engine::Time::FrameCount(), 0u);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
    EXPECT_EQ(Engine::Screen::Width(), 1280);
    EXPECT_EQ(Engine::Screen::Height(), 720);
    EXPECT_EQ(Engine::Screen::SafeArea().width, 1280);
    EXPECT_FALSE(Engine::Screen::IsMobilePlatform());
    EXPECT_EQ(Engine::Screen::Dpi(), 96.0f);
    EXPECT_EQ(Engine::Random::Value(), firstRandom);
    // A new input frame is opened first, so that a finger still held from before the reset would
    // have the chance to show up in the count.
    Engine::Input::BeginFrame();
    EXPECT_EQ(Engine::Input::TouchCount(), 0);

    // The name has no matching builder to serve it; what counts is that the custom builder stays
    // unused.
    Engine::SceneManager::LoadScene("Missing");
    Step(2);
    EXPECT_EQ(customBuilds, 0) << "scenes load from their files again";
}

}  // namespace
}  // namespace Testing
