/*
 * Checks handles to game objects that are reused through a pool. A handle belongs to one life of
 * its object: once the object has been reset and initialised again, the old handle must read empty
 * although the object exists and is alive. The fixture makes one initialised object, and RoundTrip
 * ends its life and starts the next, so most tests take a handle, make the trip and compare.
 * Equality, hashing, the relayed death event, objects without an id and destroyed objects are
 * covered as well.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <memory>
#include <unordered_set>
#include <vector>

#include "frame/context/InGameContext.h"
#include "frame/ids/ISceneObjectExtensions.h"
#include "frame/objects/InGameObjectBase.h"
#include "support/TestWorld.h"

namespace {

using MainProject::IInGameObject;
using MainProject::InGameObjectIdProxy;
using MainProject::IProxyId;
using MainProject::ISceneObjectExtensions;

// The smallest object that can be initialised and pooled; the handles don't depend on a team, so
// it has none.
class IdsTestObject : public MainProject::InGameObjectBase {
public:
    const MainProject::TeamConfig* Team() const override { return nullptr; }
    void SetTeam(const MainProject::TeamConfig*) override {}
};

// A marker that sits beside the test object, so that a component lookup through a handle has
// something to find.
class IdsTestPart : public Engine::Component {};

/// Something that never takes an id, like a resource node.
class IdsFixedObject : public Engine::Component, public virtual IInGameObject {
public:
    // Zero stands for having no id; a handle made from this object reports the same zero.
    int ProxyId() const override { return 0; }
    void ResetInObjectsPool() override {}
    void Initialize() override {}
    const MainProject::TeamConfig* Team() const override { return nullptr; }
    void SetTeam(const MainProject::TeamConfig*) override {}
    Engine::SceneObject& sceneObject() const override { return GetObject(); }
    Engine::Transform& transform() const override { return GetTransform(); }
    // Gives an empty handle, so a test that wants a full one must build it from the object itself.
    InGameObjectIdProxy CurrentObjectProxy() const override { return InGameObjectIdProxy(); }
    bool IsAlive() const override { return true; }
    MainProject::ChangeAliveEvent& OnChangeAlive() override { return onChangeAlive; }

private:
    MainProject::ChangeAliveEvent onChangeAlive;
};

class InGameObjectIdProxyTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Replaces the context of the preceding test, so each test begins with a new one.
        MainProject::InGameContext::Current = std::make_unique<MainProject::InGameContext>();
        object = &Make("citizen").AddComponent<IdsTestObject>();
        object->GetObject().AddComponent<IdsTestPart>();
        // Starts the first life; the tests take their handles straight after this.
        object->Initialize();
    }

    /// What the pool does on a round trip: off and reset, then on and initialised.
    void RoundTrip() {
        // The order matters to the relay test: the reset comes while the object is still in its
        // old life, and Initialize begins the next one.
        object->GetObject().SetActive(false);
        object->ResetInObjectsPool();
        object->GetObject().SetActive(true);
        object->Initialize();
    }

    IdsTestObject* object = nullptr;
};

TEST(ProxyIdCounterTest, TheFirstIdOfARunIsOneAndIdsCountUp) {
    // A fresh process, so no component of another test has taken an id yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The counter is shared by the whole process, so the values are checked in the child and come
    // back as its exit code: 0 for 1 followed by 2, otherwise 1.
    EXPECT_EXIT(
        {
            const int first = IProxyId::GetNext();
            const int second = IProxyId::GetNext();
            std::exit(first == 1 && second == 2 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(InGameObjectIdProxyTest, AHandleFromBeforeAPoolRoundTripStaysEmptyForGood) {
    const InGameObjectIdProxy before = object->CurrentObjectProxy();
    ASSERT_TRUE(before.HasValue());
    // Shows that the lookup works through a full handle, so the null after the trip is due to the
    // trip.
    ASSERT_NE(ISceneObjectExtensions::GetComponent<IdsTestPart>(before), nullptr);

    RoundTrip();

    // The object is alive again, so the old handle is empty because its life is over and not
    // because the object is dead.
    EXPECT_TRUE(object->IsAlive());
    EXPECT_FALSE(before.HasValue());
    EXPECT_EQ(before.Value(), nullptr);
    EXPECT_FALSE(before.IsAlive());
    EXPECT_EQ(ISceneObjectExtensions::GetComponent<IdsTestPart>(before), nullptr);
    const InGameObjectIdProxy after = object->CurrentObjectProxy();
    EXPECT_TRUE(after.IsAlive());
    EXPECT_EQ(ISceneObjectExtensions::GetComponent<IdsTestPart>(after),
              object->GetObject().GetComponent<IdsTestPart>());
}

TEST_F(InGameObjectIdProxyTest, HandlesOfOneLifeAreEqualAndHandlesOfAnotherAreNot) {
    const InGameObjectIdProxy first(*object);
    const InGameObjectIdProxy second(*object);
    EXPECT_TRUE(first.Equals(second));
    EXPECT_EQ(first, second);
    // Equal handles must hash alike, or the unordered set below could miss one.
    EXPECT_EQ(std::hash<InGameObjectIdProxy>()(first), std::hash<InGameObjectIdProxy>()(second));
    // Equality compares what the handles refer to; IsSameHandle tells apart two handles made
    // separately for the same life.
    EXPECT_FALSE(first.IsSameHandle(second));
    EXPECT_TRUE(first.Equals(static_cast<const IInGameObject*>(object)));

    RoundTrip();
    const InGameObjectIdProxy later(*object);
    EXPECT_NE(later, first);
    // Same address as before, but another life, so the old handle no longer equals it.
    EXPECT_FALSE(first.Equals(static_cast<const IInGameObject*>(object)));
    // The cast gives the null a type and so picks the overload that takes an object pointer.
    EXPECT_FALSE(first.Equals(static_cast<const IInGameObject*>(nullptr)));
    EXPECT_FALSE(first.Equals(InGameObjectIdProxy()));

    std::unordered_set<InGameObjectIdProxy> set{first};
    // Found through an equal handle that was never inserted itself.
    EXPECT_TRUE(set.contains(second));
    EXPECT_FALSE(set.contains(later));
}

TEST_F(InGameObjectIdProxyTest, AnObjectWithoutIdKeepsItsHandlesFullForTheWholeLevel) {
    auto& fixed = Make("node").AddComponent<IdsFixedObject>();
    const InGameObjectIdProxy handle(fixed);
    // The trip is made by the citizen; the node stays where it is, and its handle must not be
    // disturbed by other objects changing lives.
    RoundTrip();
    Step(3);
    EXPECT_EQ(handle.Id(), 0);
    EXPECT_TRUE(handle.HasValue());
    EXPECT_TRUE(handle.IsAlive());
}

TEST_F(InGameObjectIdProxyTest, TheRelayPassesTheDeathWhileTheHandleHoldsTheObjectThenGoesQuiet) {
    const InGameObjectIdProxy handle = object->CurrentObjectProxy();
    std::vector<bool> heard;
    std::vector<bool> heldDuring;
    // Records at each call whether the handle still held its object, because a listener may want
    // to read the dying object through the sender.
    handle.OnChangeAlive().Subscribe(this, [&](const InGameObjectIdProxy& sender, bool alive) {
        heard.push_back(alive);
        heldDuring.push_back(sender.HasValue());
        EXPECT_TRUE(sender.IsSameHandle(handle));
    });

    RoundTrip();
    // The second trip changes the alive state again, but by then the handle's life is over. Of all
    // the changes in both trips just the first death is heard.
    RoundTrip();

    EXPECT_THAT(heard, ::testing::ElementsAre(false));
    EXPECT_THAT(heldDuring, ::testing::ElementsAre(true));
    EXPECT_FALSE(handle.HasValue());
}

TEST_F(InGameObjectIdProxyTest, AHandleToADestroyedObjectReadsEmpty) {
    const InGameObjectIdProxy handle = object->CurrentObjectProxy();
    Engine::SceneObject::Destroy(object->GetObject());
    // Runs a frame after the destruction, so the handle is read once the object is gone.
    Step();
    EXPECT_FALSE(handle.HasValue());
    EXPECT_EQ(handle.Value(), nullptr);
    // IsNull is about how the handle was made: one that lost its object has no value but isn't
    // null, while one made without an object is.
    EXPECT_FALSE(handle.IsNull());
    EXPECT_TRUE(InGameObjectIdProxy().IsNull());
}

}  // namespace
