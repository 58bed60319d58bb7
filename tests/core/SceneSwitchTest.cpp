/*
 * Checks the order of events in an asynchronous scene switch and what survives it. SetUp writes
 * two small scenes to a content folder; the tests load A directly, switch to another scene while
 * stepping frames, and read the outcome from HookLog, object searches and captured errors.
 */
#include <gmock/gmock.h>

#include "platform/core/Find.h"
#include "platform/core/Routine.h"
#include "support/ContentFolder.h"
#include "support/HookRecorder.h"

namespace Testing {
namespace {

using Engine::SceneManager;
using Engine::SceneObject;
using ::testing::ElementsAre;

class SceneSwitchTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        content.Write("scenes/A", R"({"type": "SceneFile", "objects": [
            {"name": "a", "components": [{"type": "HookRecorder", "label": "A"}]}]})");
        // The file lists b before context, so Early waking first must come from priority, not file
        // order. The inactive object should log nothing.
        content.Write("scenes/B", R"({"type": "SceneFile", "objects": [
            {"name": "b", "components": [{"type": "HookRecorder", "label": "B"}]},
            {"name": "context", "components": [{"type": "EarlyHookRecorder", "label": "Early"}]},
            {"name": "hidden", "active": false, "components": [{"type": "HookRecorder", "label": "Hidden"}]}]})");
    }

    // Steps until the load reports done. The cap of 30 frames turns a load that never finishes
    // into a failed expectation instead of an endless loop.
    std::shared_ptr<const Engine::AsyncLoad> LoadAndWatch(const std::string& name) {
        auto load = SceneManager::LoadSceneAsync(name);
        for (int frame = 0; frame < 30 && !load->IsDone(); ++frame) {
            EXPECT_LT(load->Progress(), 1.0f);
            Step();
        }
        EXPECT_TRUE(load->IsDone());
        EXPECT_EQ(load->Progress(), 1.0f);
        return load;
    }

    ContentFolder content;
};

TEST_F(SceneSwitchTest, OldSceneTearsDownThenNotifiesThenTheNewSceneWakesPriorityFirst) {
    ASSERT_TRUE(SceneManager::LoadScene("A"));
    Step();
    HookLog::Clear();

    const int sceneA = SceneManager::ActiveScene().Id();
    SceneManager::SceneUnloaded.Subscribe(
        this, [](const Engine::Scene& scene) { HookLog::Add("unloaded " + scene.Name()); });
    HookRecorder* a = Engine::Find::FirstObjectOfType<HookRecorder>();
    ASSERT_NE(a, nullptr);
    // Asks from inside the teardown, to show that the old scene already counts as not loaded when
    // its components get OnDisable.
    a->onDisable = [sceneA](HookRecorder&) {
        HookLog::Add(SceneManager::IsLoaded(sceneA) ? "A still loaded" : "A not loaded");
    };

    auto load = SceneManager::LoadSceneAsync("B");
    while (!load->IsDone()) {
        Step();
    }
    HookLog::Add("done");
    // Start belongs to the first frame after the load, so both Start entries must come after
    // "done".
    Step();
    EXPECT_THAT(HookLog::Entries(),
                ElementsAre("A:OnDisable", "A not loaded", "A:OnDestroy", "unloaded A", "Early:Awake",
                            "Early:OnEnable", "B:Awake", "B:OnEnable", "done", "Early:Start", "B:Start"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
    EXPECT_FALSE(SceneManager::IsLoaded(sceneA));
    // The event is static and outlives the fixture, so the subscription made under this key has to
    // be removed here.
    SceneManager::SceneUnloaded.UnsubscribeAll(this);
}

TEST_F(SceneSwitchTest, ProgressStaysBelowOneUntilDone) {
    LoadAndWatch("A");
}

Engine::Routine CountsRealTime(double& waitedFor) {
    const double start = Engine::Time::RealTimeExact();
    co_await Engine::WaitRealSeconds{0.1f};
    waitedFor = Engine::Time::RealTimeExact() - start;
}

TEST_F(SceneSwitchTest, PersistentObjectsAndTheirRoutinesSurviveTheLoad) {
    ASSERT_TRUE(SceneManager::LoadScene("A"));
    SceneObject& loader = Make("loader");
    HookRecorder& host = loader.AddComponent<HookRecorder>();
    SceneManager::KeepAcrossLoads(loader);
    double waitedFor = 0;
    host.StartRoutine(CountsRealTime(waitedFor));
    LoadAndWatch("B");
    Step(3);
    // waitedFor stays 0 if the switch drops the routine, so this proves both that it resumed and
    // that its wait was not cut short.
    EXPECT_GE(waitedFor, 0.1 - 1e-6);
    // A's recorder is gone and B's inactive one is not counted.
    EXPECT_EQ(Engine::Find::ObjectsOfType<HookRecorder>().size(), 3u)
        << "b, the context (a derived type) and the loader";
    EXPECT_EQ(loader.GetScene(), &SceneManager::PersistentScene());
}

TEST_F(SceneSwitchTest, AMissingSceneLeavesTheCurrentOneAndLogsOnce) {
    ASSERT_TRUE(SceneManager::LoadScene("A"));
    Engine::Log::ClearCapture();
    // A failed load still ends as done with progress 1, so code waiting on it does not hang.
    LoadAndWatch("Nowhere");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], ::testing::HasSubstr("Nowhere"));
}

}  // namespace
}  // namespace Testing
