/*
 * The tests follow the lifetime of InGameContext::Current through scene changes. An initializer in
 * a level scene builds the context before the level's probe wakes, and the context is dropped when
 * that scene unloads. Probe components write to a shared hook log whether the context existed at
 * their own Awake and OnDestroy, which makes the order visible. Scenes are written as JSON
 * beforehand, and the pointer is mostly read straight after LoadScene returns, without waiting for
 * a frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/context/InGameContext.h"
#include "frame/context/InGameContextInitializer.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/data/TypeRegistry.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"
#include "tests/frame/context/LevelTestSupport.h"

namespace {

using Engine::SceneManager;
using MainProject::InGameContext;
using MainProject::InGameContextInitializer;
using ::testing::ElementsAre;

// A level component that reads the context when it wakes and when it is destroyed.
class ContextProbe : public Engine::Component {
public:
    std::string label;

    // Exposes the label under its JSON key, so that each scene file can name its own probe.
    template <class V>
    void VisitFields(V& visit) {
        visit("label", label);
    }

    void Awake() override { Record("Awake"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    // One entry joins label, hook and state, for example "level:Awake context", or "init:Awake
    // none" when there is no context.
    void Record(const char* hook) {
        Testing::HookLog::Add(label + ":" + hook +
                              (InGameContext::Current != nullptr ? " context" : " none"));
    }
};

// Registers the probe so that the scene files below can create it by its type name.
TOWNHOLD_COMPONENT(ContextProbe);

// "Init" is the first scene (no initializer); "Level" lists its probe before its initializer.
class FrameInGameContextInitializer : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        content.Write("scenes/Init", R"({"type": "SceneFile", "objects": [
            {"name": "probe", "components": [{"type": "ContextProbe", "label": "init"}]}]})");
        content.Write("scenes/Level", R"({"type": "SceneFile", "objects": [
            {"name": "probe", "components": [{"type": "ContextProbe", "label": "level"}]},
            {"name": "InGameContextInitializer", "components": [{"type": "InGameContextInitializer"}]},
            {"name": "Main Camera", "components": [{"type": "Camera", "IsMain": true}]},
            {"name": "UiInGame", "components": [{"type": "UiInGame"}]}]})");
        content.Write("scenes/Next", R"({"type": "SceneFile", "objects": []})");
    }

    Testing::ContentFolder content;
    LevelTesting::TemporarySettings settings;
};

TEST_F(FrameInGameContextInitializer, TheContextLivesFromTheLevelsWakeToItsUnload) {
    ASSERT_TRUE(SceneManager::LoadScene("Init"));
    Step(2);
    EXPECT_EQ(InGameContext::Current, nullptr);

    ASSERT_TRUE(SceneManager::LoadScene("Level"));
    EXPECT_NE(InGameContext::Current, nullptr);
    Step();

    ASSERT_TRUE(SceneManager::LoadScene("Next"));
    // Checked before any step: the context is already gone when LoadScene returns, not a frame
    // later.
    EXPECT_EQ(InGameContext::Current, nullptr);
    Step(2);
    EXPECT_EQ(InGameContext::Current, nullptr);

    // The level's probe still saw the context in OnDestroy, so the scene's objects are destroyed
    // first and the context is dropped after them. Code in OnDestroy may rely on that order.
    EXPECT_THAT(Testing::HookLog::Entries(), ElementsAre("init:Awake none", "init:OnDestroy none",
                                                         "level:Awake context", "level:OnDestroy context"));
}

TEST_F(FrameInGameContextInitializer, TheOldContextIsGoneBeforeTheNextLevelBuildsItsOwn) {
    ASSERT_TRUE(SceneManager::LoadScene("Level"));
    Step();
    std::vector<bool> atUnload;
    // The initializer subscribes during the level's first step, so this handler joins after it.
    // The false it records means that the old context had already been dropped at that point of
    // the unload.
    SceneManager::SceneUnloaded.Subscribe(
        this, [&](const Engine::Scene&) { atUnload.push_back(InGameContext::Current != nullptr); });

    ASSERT_TRUE(SceneManager::LoadScene("Level"));
    // The handler refers to a local vector, and the event outlives the test, so it must be removed
    // before the vector goes away.
    SceneManager::SceneUnloaded.UnsubscribeAll(this);

    EXPECT_THAT(atUnload, ElementsAre(false));
    EXPECT_NE(InGameContext::Current, nullptr);
    // The new level's services are its own: none is left over from the old scene.
    EXPECT_EQ(Engine::Find::ObjectsOfType<InGameContextInitializer>().size(), 1u);
    // The pool's object must live in the active scene; one carried over from the unloaded level
    // would belong to another scene.
    EXPECT_EQ(InGameContext::Current->ObjectsPool->GetObject().GetScene(), &SceneManager::ActiveScene());
}

TEST_F(FrameInGameContextInitializer, ASecondInitializerInTheLevelKeepsTheFirstContext) {
    content.Write("scenes/Twice", R"({"type": "SceneFile", "objects": [
        {"name": "InGameContextInitializer", "components": [{"type": "InGameContextInitializer"}]},
        {"name": "InGameContextInitializer", "components": [{"type": "InGameContextInitializer"}]},
        {"name": "InGameContextInitializer", "components": [{"type": "InGameContextInitializer"}]}]})");
    ASSERT_TRUE(SceneManager::LoadScene("Twice"));
    // The address is kept before the first frame, so that a context replaced by one of the later
    // copies would show up as a different pointer.
    const InGameContext* first = InGameContext::Current.get();
    ASSERT_NE(first, nullptr);
    Step();
    EXPECT_EQ(InGameContext::Current.get(), first);
    ASSERT_EQ(Errors().size(), 1u);  // one line for the level, not one per copy
    EXPECT_THAT(Errors()[0], ::testing::HasSubstr("Another InGameContextInitializer"));

    // The next level builds its own.
    ASSERT_TRUE(SceneManager::LoadScene("Level"));
    // A normal level after the faulty one builds its context again and adds no error, so the
    // rejected copies leave nothing behind that blocks it.
    EXPECT_NE(InGameContext::Current, nullptr);
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(FrameInGameContextInitializer, ItListensForOneUnloadOnly) {
    // Counts are compared with this baseline, because the event is shared and may have other
    // subscribers.
    const size_t before = SceneManager::SceneUnloaded.SubscriberCount();
    ASSERT_TRUE(SceneManager::LoadScene("Level"));
    EXPECT_EQ(SceneManager::SceneUnloaded.SubscriberCount(), before);  // from its start on
    Step();
    EXPECT_EQ(SceneManager::SceneUnloaded.SubscriberCount(), before + 1);

    // This load unloads the level, and the count returns to the baseline: the initializer
    // unsubscribes then, so repeated levels do not pile up handlers.
    ASSERT_TRUE(SceneManager::LoadScene("Next"));
    EXPECT_EQ(SceneManager::SceneUnloaded.SubscriberCount(), before);
}

TEST_F(FrameInGameContextInitializer, OnLevelFinishedDropsTheContextWhateverSceneUnloaded) {
    ASSERT_TRUE(SceneManager::LoadScene("Level"));
    auto* initializer = Engine::Find::FirstObjectOfType<InGameContextInitializer>();
    ASSERT_NE(initializer, nullptr);

    // Called by hand while the level is still loaded. The context goes away although no unload
    // took place, so the handler drops it whenever it is called.
    initializer->OnLevelFinished(SceneManager::ActiveScene());

    EXPECT_EQ(InGameContext::Current, nullptr);
}

}  // namespace
