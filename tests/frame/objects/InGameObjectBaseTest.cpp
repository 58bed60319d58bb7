/*
 * These tests follow an in-game object through its lives: placed or taken from a pool, alive,
 * given back, and taken again. Each life has its own id and handle, and while the object is active
 * it is listed with its tags in the container of the current context. A small concrete class
 * counts initialisations, and two helpers imitate the order of calls a pool makes. Listeners on
 * the object stay subscribed from one life to the next.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/context/InGameContext.h"
#include "frame/objects/InGameObjectBase.h"
#include "frame/tags/InGameContainer.h"
#include "frame/tags/ObjectTag.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace {

using MainProject::InGameContainer;
using MainProject::InGameContext;
using MainProject::InGameObjectIdProxy;
using MainProject::ObjectTag;
using ::testing::ElementsAre;

// The smallest concrete object: it has no team, and it counts how often the base class really
// begins a life.
class BaseTestObject : public MainProject::InGameObjectBase {
public:
    const MainProject::TeamConfig* Team() const override { return nullptr; }
    void SetTeam(const MainProject::TeamConfig*) override {}
    int initializations = 0;

protected:
    void InitializeImpl() override { ++initializations; }
};

// Registers the class under its name, which the template below uses as the component type.
TOWNHOLD_COMPONENT(BaseTestObject);

class InGameObjectBaseTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The context has to exist before anything is spawned, because objects register in its
        // container.
        InGameContext::Current = std::make_unique<InGameContext>();
        content.Write("tags/Citizen", R"({"type": "ObjectTag"})");
        content.Write("tags/Visible", R"({"type": "ObjectTag"})");
        // The citizen tag is in both lists on purpose, so that its removal can be tested when it
        // is held for two reasons.
        content.Write("templates/Walker", R"({"type": "Template", "root": {"name": "Walker", "components": [
            {"type": "BaseTestObject", "aliveTags": ["tags/Citizen"], "activeTags": ["tags/Visible", "tags/Citizen"]}]}})");
        citizen = Engine::AssetDatabase::Load<ObjectTag>("tags/Citizen");
        visible = Engine::AssetDatabase::Load<ObjectTag>("tags/Visible");
        walker = Engine::AssetDatabase::Load<Engine::Template>("templates/Walker");
        // A fatal failure in the set-up skips the test body, so Spawn never dereferences a null
        // template.
        ASSERT_NE(walker, nullptr);
    }

    InGameContainer& Registry() { return *InGameContext::Current->Container; }

    BaseTestObject& Spawn() { return *Engine::Instantiate(*walker).GetComponent<BaseTestObject>(); }

    // Deactivates first and resets afterwards, so the object has left play before its life is
    // ended.
    void GiveBack(BaseTestObject& object) {
        object.GetObject().SetActive(false);
        object.ResetInObjectsPool();
    }

    // The reverse way: the object is active again before its new life is started.
    void TakeAgain(BaseTestObject& object) {
        object.GetObject().SetActive(true);
        object.Initialize();
    }

    Testing::ContentFolder content;
    const ObjectTag* citizen = nullptr;
    const ObjectTag* visible = nullptr;
    const Engine::Template* walker = nullptr;
};

TEST_F(InGameObjectBaseTest, APlacedObjectStartsItsLifeOnceAtItsFirstStart) {
    BaseTestObject& object = Spawn();
    std::vector<bool> changes;
    object.OnChangeAlive().Subscribe(
        this, [&](const InGameObjectIdProxy&, bool alive) { changes.push_back(alive); });
    EXPECT_FALSE(object.IsAlive());
    // The object is registered from the moment it is placed, even though it is not alive yet.
    EXPECT_TRUE(Registry().ActiveInGameObjects.contains(object.CurrentObjectProxy()));

    // The start hook runs during the steps that follow and must not begin a second life, so the
    // count stays at 1 and one change is heard.
    object.Initialize();  // as the pool does, before the start hook
    Step(2);

    EXPECT_TRUE(object.IsAlive());
    EXPECT_EQ(object.initializations, 1);
    EXPECT_THAT(changes, ElementsAre(true));
}

TEST_F(InGameObjectBaseTest, ALifeEndsWithItsDeathHeardUnderTheOldHandleThenANewIdAndNoTags) {
    BaseTestObject& object = Spawn();
    object.Initialize();
    // This copy keeps naming the first life after the object has moved on to the next one.
    const InGameObjectIdProxy firstLife = object.CurrentObjectProxy();
    const int firstId = object.ProxyId();
    std::vector<std::string> heard;
    object.OnChangeAlive().Subscribe(this, [&](const InGameObjectIdProxy& handle, bool alive) {
        // Records whether the handle still leads to the object during the event. At death it must,
        // so that listeners can reach the object under the id they know.
        heard.push_back(std::string(alive ? "alive" : "dead") + (handle == firstLife ? " first" : " other") +
                        (handle.HasValue() ? " held" : " empty"));
    });

    GiveBack(object);
    EXPECT_FALSE(object.IsAlive());
    EXPECT_NE(object.ProxyId(), firstId);
    // Between two lives the object has a new id but no usable handle.
    EXPECT_TRUE(object.CurrentObjectProxy().IsNull());
    EXPECT_FALSE(Registry().HasTag(&object, citizen));
    EXPECT_FALSE(Registry().ActiveInGameObjects.contains(firstLife));

    TakeAgain(object);
    const InGameObjectIdProxy secondLife = object.CurrentObjectProxy();
    EXPECT_NE(secondLife, firstLife);
    EXPECT_TRUE(secondLife.IsAlive());
    // The old handle stays empty although the same object is alive again, so code holding it
    // cannot mistake the new life for the old one.
    EXPECT_FALSE(firstLife.HasValue());
    EXPECT_TRUE(Registry().HasTag(&object, citizen));
    EXPECT_TRUE(Registry().ActiveInGameObjects.contains(secondLife));
    EXPECT_EQ(object.initializations, 2);
    EXPECT_THAT(heard, ElementsAre("dead first held", "alive other held"));
}

TEST_F(InGameObjectBaseTest, ATagHeldAsAliveAndAsActiveTagIsGoneOnceTheObjectIsDisabled) {
    BaseTestObject& object = Spawn();
    object.Initialize();
    ASSERT_TRUE(Registry().HasTag(&object, citizen));
    ASSERT_TRUE(Registry().HasTag(&object, visible));

    // Only the component is disabled; nothing is given back to the pool. Registration and tags go,
    // but the life continues.
    object.SetEnabled(false);

    EXPECT_FALSE(Registry().HasTag(&object, citizen));
    EXPECT_FALSE(Registry().HasTag(&object, visible));
    EXPECT_TRUE(object.IsAlive());
    EXPECT_TRUE(Registry().ActiveInGameObjects.empty());
}

TEST_F(InGameObjectBaseTest, OutsideALevelTheObjectStillLivesButRegistersNothing) {
    // Removed before the spawn, so the object never meets a container. Its life must start and end
    // without one and without an error line.
    InGameContext::Current.reset();
    BaseTestObject& object = Spawn();
    Step();
    EXPECT_TRUE(object.IsAlive());
    GiveBack(object);
    EXPECT_FALSE(object.IsAlive());
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
