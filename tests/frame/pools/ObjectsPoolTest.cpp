/*
 * Takes scene objects out of the pool and puts them back through pop, push, pre-creation, delayed
 * push, clearing and level unload, checking which instance comes back and which callbacks it gets.
 * The test components write each callback as a text line into the shared HookLog, and the tests
 * compare those lines with exact sequences. The fixture writes its templates and scenes first,
 * then loads the walker template, makes a current in-game context and hands it the pool. Tests
 * that read the log clear it after their own setup, because earlier pops and loads write to it
 * too.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frame/context/InGameContext.h"
#include "frame/ids/IInitialize.h"
#include "frame/ids/IResetInObjectsPool.h"
#include "frame/ids/ISceneObjectExtensions.h"
#include "frame/objects/InGameObjectBase.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/tags/InGameContainer.h"
#include "frame/tags/ObjectTag.h"
#include "platform/core/Find.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/TypeRegistry.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace {

using MainProject::InGameContainer;
using MainProject::InGameContext;
using MainProject::InGameObjectIdProxy;
using MainProject::ObjectTag;
using Shared::ObjectsPool;
using ::testing::ElementsAre;
using Testing::HookLog;

// Has no team: Team() gives null and SetTeam() drops its argument, so what the tests see comes
// from tags, ids and life state alone.
class PoolTestObject : public MainProject::InGameObjectBase {
public:
    const MainProject::TeamConfig* Team() const override { return nullptr; }
    void SetTeam(const MainProject::TeamConfig*) override {}
};

/// Sits before the in-game object on the same scene object and writes what the registry shows of it
/// at each step of a pool round trip.
class PoolProbe : public Engine::Component,
                  public virtual MainProject::IInitialize,
                  public virtual MainProject::IResetInObjectsPool {
public:
    // Prefix of the lines this probe logs. A template can set it, so a root and its child stay
    // apart in the log: "probe:disable" against "hat:disable".
    std::string label = "probe";

    // Awake and OnEnable log the bare step without registry words, even when a PoolTestObject sits
    // on the same object.
    void Awake() override { HookLog::Add(label + ":awake"); }
    void OnEnable() override { HookLog::Add(label + ":enable"); }
    void OnDisable() override { Record("disable"); }
    void Initialize() override { Record("initialize"); }
    void ResetInObjectsPool() override { Record("reset"); }

    // Makes label settable from content under the key "label"; the hat and leaver probes get their
    // names this way.
    template <class V>
    void VisitFields(V& visit) {
        visit("label", label);
    }

private:
    // Adds the state words in a fixed order: on or off, listed or unlisted, walking, citizen,
    // alive or dead. A switched-off object that is still registered gives "probe:disable off
    // listed walking citizen alive".
    void Record(const std::string& step) {
        std::string line = label + ":" + step;
        const auto* object = GetComponent<PoolTestObject>();
        // Without a current context or a PoolTestObject on the same scene object, the line stays
        // at label and step. That is why the hat child logs just "hat:disable".
        if (InGameContext::Current != nullptr && object != nullptr) {
            const InGameContainer& registry = *InGameContext::Current->Container;
            const ObjectTag* walking = Engine::AssetDatabase::Load<ObjectTag>("tags/Walking");
            const ObjectTag* citizen = Engine::AssetDatabase::Load<ObjectTag>("tags/Citizen");
            line += GetObject().IsActiveInHierarchy() ? " on" : " off";
            // Membership is looked up by the proxy of the object's present life, not by its
            // pointer, so the answer concerns this life and not an earlier one.
            line +=
                registry.ActiveInGameObjects.contains(object->CurrentObjectProxy()) ? " listed" : " unlisted";
            line += registry.HasTag(object, walking) ? " walking" : "";
            line += registry.HasTag(object, citizen) ? " citizen" : "";
            line += object->IsAlive() ? " alive" : " dead";
        }
        HookLog::Add(line);
    }
};

/// Gives its own object back to the level's pool when it is switched off.
class PoolUnloadPusher : public Engine::Component {
public:
    // The pool is looked up while the level runs, not during the unload. A test has to step once
    // after loading so that Start has run before the scene goes away.
    void Start() override { pool = Engine::Find::FirstObjectOfType<ObjectsPool>(); }
    // Pushes its own object and then null. In a running level the null push would log
    // "ObjectsPool: null obj to push!", so an empty error list shows that the pool ignored the
    // calls.
    void OnDisable() override {
        if (ObjectsPool* target = pool.Get()) {
            target->Push(&GetObject());
            target->Push(nullptr);
        }
    }
    template <class V>
    void VisitFields(V&) {}

private:
    // Held as a Ref and read with Get() at each use, so a pool that the unload has already
    // destroyed reads as null and not as a dangling pointer.
    Engine::Ref<ObjectsPool> pool;
};

// The JSON in SetUp names these components by type, so each has to be registered for the templates
// and scenes to create it.
TOWNHOLD_COMPONENT(PoolTestObject);
TOWNHOLD_COMPONENT(PoolProbe);
TOWNHOLD_COMPONENT(PoolUnloadPusher);

// Each test starts with a current context, a pool known to that context and the walker template
// loaded, but with no walker made yet.
class ObjectsPoolTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        content.Write("tags/Citizen", R"({"type": "ObjectTag"})");
        content.Write("tags/Walking", R"({"type": "ObjectTag"})");
        // The probe comes before PoolTestObject on the root, and the order matters: its Initialize
        // runs first and still sees the object "dead". The Hat child has a probe but no in-game
        // object, which shows how far the pool's callbacks reach.
        content.Write("templates/Walker", R"({"type": "Template", "root": {"name": "Walker",
            "components": [{"type": "PoolProbe"},
                           {"type": "PoolTestObject", "aliveTags": ["tags/Citizen"], "activeTags": ["tags/Walking"]}],
            "children": [{"name": "Hat", "components": [{"type": "PoolProbe", "label": "hat"}]}]}})");
        // The precache entry has a count but no Template, which triggers the precache error when
        // the pool is instantiated.
        content.Write("templates/Broken", R"({"type": "Template", "root": {"name": "Pool",
            "components": [{"type": "ObjectsPool", "precache": [{"PreCacheCount": 2}]}]}})");
        // One active pool with two walkers made in advance, and one inactive pool that GetInstance
        // must pass over.
        content.Write("scenes/Stocked", R"({"type": "SceneFile", "objects": [
            {"name": "pool", "components": [{"type": "ObjectsPool",
                "precache": [{"Template": "templates/Walker", "PreCacheCount": 2}]}]},
            {"name": "hiddenPool", "active": false, "components": [{"type": "ObjectsPool"}]}]})");
        // The pusher comes before the probe on the leaver, so a push that took effect would leave
        // a "leaver:reset" line in the log.
        content.Write("scenes/Leaving", R"({"type": "SceneFile", "objects": [
            {"name": "pool", "components": [{"type": "ObjectsPool"}]},
            {"name": "leaver", "components": [{"type": "PoolUnloadPusher"}, {"type": "PoolProbe", "label": "leaver"}]}]})");
        content.Write("scenes/Next", R"({"type": "SceneFile", "objects": []})");
        // Every file is written before anything loads: a write forgets the loaded assets.
        walker = Engine::AssetDatabase::Load<Engine::Template>("templates/Walker");
        ASSERT_NE(walker, nullptr);
        // Probe lines carry registry words only while a context is current, so it is set before a
        // test pops anything.
        InGameContext::Current = std::make_unique<InGameContext>();
        pool = &ObjectsPool::GetInstance();
        InGameContext::Current->ObjectsPool = pool;
    }

    Testing::ContentFolder content;
    // Points at a loaded asset. A test that writes more content has to load the template again,
    // since the write forgets it.
    const Engine::Template* walker = nullptr;
    // Belongs to the starting scene. After loading "Stocked" the test asks GetInstance again and
    // leaves this pointer alone.
    ObjectsPool* pool = nullptr;
};

// Instances wait on a stack for each template. Pushing first and then second makes the next pops
// return second, then first; the third pop finds nothing waiting and builds a new instance.
TEST_F(ObjectsPoolTest, TheLastObjectGivenBackIsTheFirstHandedOutAgain) {
    Engine::SceneObject* first = pool->Pop(walker);
    Engine::SceneObject* second = pool->Pop(walker);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, second);
    // True for an instance that is out: Contains tells whether the pool made the object, not
    // whether it is waiting.
    EXPECT_TRUE(pool->Contains(first));

    pool->Push(first);
    pool->Push(second);
    EXPECT_FALSE(second->IsActiveSelf());
    EXPECT_EQ(pool->Pop(walker), second);
    EXPECT_TRUE(second->IsActiveSelf());
    EXPECT_EQ(pool->Pop(walker), first);
    Engine::SceneObject* third = pool->Pop(walker);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ObjectsPoolTest, KeptReadyInstancesWakeWhenMadeAndPopIntoANewLifeWithoutBuilding) {
    pool->KeepReady(walker, 2);
    EXPECT_EQ(pool->ReadyCount(walker), 2u);
    // Two walkers with one root probe and one hat probe each give two awake lines per label.
    EXPECT_EQ(std::count(HookLog::Entries().begin(), HookLog::Entries().end(), "probe:awake"), 2);
    EXPECT_EQ(std::count(HookLog::Entries().begin(), HookLog::Entries().end(), "hat:awake"), 2);
    // Already enough waiting, no template, or nothing asked for: nothing more is made.
    pool->KeepReady(walker, 1);
    pool->KeepReady(walker, -3);
    pool->KeepReady(nullptr, 4);
    EXPECT_EQ(pool->ReadyCount(walker), 2u);
    EXPECT_EQ(pool->ReadyCount(nullptr), 0u);
    // With the log empty from here on, a count of zero awake lines after the pops proves that they
    // built nothing.
    HookLog::Clear();

    Engine::SceneObject* first = pool->Pop(walker);
    Engine::SceneObject* second = pool->Pop(walker);
    ASSERT_NE(first, second);
    EXPECT_TRUE(pool->Contains(first));
    EXPECT_TRUE(pool->Contains(second));
    EXPECT_EQ(pool->ReadyCount(walker), 0u);
    EXPECT_EQ(std::count(HookLog::Entries().begin(), HookLog::Entries().end(), "probe:awake"), 0);
    // The probe is initialised before the in-game object starts its new life, so it logs "dead";
    // by the time Pop returns, IsAlive() is true.
    EXPECT_EQ(HookLog::Entries().back(), "probe:initialize on listed walking dead");
    for (Engine::SceneObject* popped : {first, second}) {
        EXPECT_TRUE(popped->IsActiveSelf());
        EXPECT_TRUE(popped->GetComponent<PoolTestObject>()->IsAlive());
    }

    // Those out of the pool count for nothing: the stack is topped up again.
    pool->Push(first);
    // Second is still out, so the stack holds first alone and one more instance is made: one
    // waiting plus one new gives two.
    pool->KeepReady(walker, 2);
    EXPECT_EQ(pool->ReadyCount(walker), 2u);
    HookLog::Clear();
    const Engine::SceneObject* made = pool->Pop(walker);
    // The new instance went on top of first, so it is handed out before it.
    EXPECT_NE(made, first);
    EXPECT_EQ(pool->Pop(walker), first);
    EXPECT_EQ(std::count(HookLog::Entries().begin(), HookLog::Entries().end(), "probe:awake"), 0);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ObjectsPoolTest, ACrowdMadeOneByOneComesBackAndGoesOutAgainInOrder) {
    // Many more than any first room on a stack, given back after warm-up all at once.
    constexpr int CROWD = 100;
    std::vector<Engine::SceneObject*> crowd;
    for (int i = 0; i < CROWD; ++i) {
        crowd.push_back(pool->Pop(walker));
    }
    // Pushed from 0 to 99, so the pops below have to return 99 first and 0 last.
    for (Engine::SceneObject* member : crowd) {
        pool->Push(member);
    }
    EXPECT_EQ(pool->ReadyCount(walker), static_cast<size_t>(CROWD));
    for (int i = CROWD - 1; i >= 0; --i) {
        ASSERT_EQ(pool->Pop(walker), crowd[static_cast<size_t>(i)]);
    }
    // crowd[0] waits in the pool and is destroyed by the clear, so its pointer must not be used
    // afterwards. crowd[1] is still out, and the pool still knows which stack it belongs to.
    pool->Push(crowd[0]);
    pool->ClearAllCached();
    EXPECT_EQ(pool->ReadyCount(walker), 0u);
    pool->Push(crowd[1]);
    EXPECT_EQ(pool->Pop(walker), crowd[1]) << "instances out during a clear still come back to their stack";
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ObjectsPoolTest, ARootGetsTheInstanceAtTheLocalPoseWhetherNewOrReused) {
    Engine::SceneObject& root = Make("root");
    // The offset keeps local and world space apart: local (1, 2, 3) is world (11, 2, 3), so a pose
    // applied in the wrong space would fail the check.
    root.GetTransform().SetPosition({10, 0, 0});
    const Engine::Vector3 local{1, 2, 3};
    const Engine::Quaternion turn = Engine::Quaternion::Euler(0, 90, 0);

    Engine::SceneObject* fresh = pool->Pop(walker, &root.GetTransform(), local, turn);
    EXPECT_EQ(fresh->GetTransform().Parent(), &root.GetTransform());
    EXPECT_EQ(fresh->GetTransform().LocalPosition(), local);
    pool->Push(fresh);
    // Push detaches the instance, so a reused one needs both its parent and its local pose set
    // afresh.
    EXPECT_EQ(fresh->GetTransform().Parent(), nullptr);

    Engine::SceneObject* reused = pool->Pop(walker, &root.GetTransform(), local, turn);
    ASSERT_EQ(reused, fresh);
    EXPECT_EQ(reused->GetTransform().Parent(), &root.GetTransform());
    EXPECT_EQ(reused->GetTransform().LocalPosition(), local);
    // Compared with a tolerance, because the angle is computed back from a quaternion.
    EXPECT_NEAR(reused->GetTransform().LocalEulerAngles().y, 90.0f, 0.01f);

    pool->Push(reused);
    // This overload takes a world position and no root; the pose left from the previous use must
    // not show through.
    Engine::SceneObject* placed = pool->Pop(walker, Engine::Vector3{4, 5, 6}, Engine::Quaternion::Identity());
    EXPECT_EQ(placed->GetTransform().Parent(), nullptr);
    EXPECT_EQ(placed->GetTransform().Position(), (Engine::Vector3{4, 5, 6}));
}

TEST_F(ObjectsPoolTest, ARoundTripSwitchesOffBeforeTheResetAndOnBeforeTheNewLife) {
    Engine::SceneObject* walkerObject = pool->Pop(walker);
    // Taken before the push because it names this one life. It loses its value when the object
    // goes back, and the next pop gives the same object a different proxy.
    const InGameObjectIdProxy firstLife = walkerObject->GetComponent<PoolTestObject>()->CurrentObjectProxy();
    HookLog::Clear();

    // Push switches the object off while it is still listed with both tags, then takes it off the
    // list together with Walking, then resets it; the probe, reset first, still sees Citizen and
    // "alive". Pop enables before it initialises, and Citizen returns only when the new life
    // starts.
    pool->Push(walkerObject);
    EXPECT_FALSE(firstLife.HasValue());
    EXPECT_EQ(MainProject::ISceneObjectExtensions::GetComponent<PoolProbe>(firstLife), nullptr);
    pool->Pop(walker);

    // The child's probe is switched with its parent but never initialised or reset.
    EXPECT_THAT(HookLog::Entries(),
                ElementsAre("probe:disable off listed walking citizen alive", "hat:disable",
                            "probe:reset off unlisted citizen alive", "probe:enable", "hat:enable",
                            "probe:initialize on listed walking dead"));
    const auto* object = walkerObject->GetComponent<PoolTestObject>();
    EXPECT_TRUE(object->IsAlive());
    EXPECT_TRUE(InGameContext::Current->Container->HasTag(
        object, Engine::AssetDatabase::Load<ObjectTag>("tags/Citizen")));
    EXPECT_NE(object->CurrentObjectProxy(), firstLife);
}

TEST_F(ObjectsPoolTest, AnObjectFromElsewhereIsSwitchedOffAndResetButNeverHandedOut) {
    Engine::SceneObject& parent = Make("parent");
    Engine::SceneObject& stranger = Make("stranger", &parent);
    // The label is set after AddComponent returns, so earlier callbacks may have logged under the
    // default name; the clear below drops them.
    stranger.AddComponent<PoolProbe>().label = "stranger";
    HookLog::Clear();

    // The stranger has a parent so that detaching can be seen. It has no PoolTestObject, so its
    // log lines carry no registry words.
    pool->Push(&stranger);

    EXPECT_FALSE(stranger.IsActiveSelf());
    EXPECT_EQ(stranger.GetTransform().Parent(), nullptr);
    EXPECT_THAT(HookLog::Entries(), ElementsAre("stranger:disable", "stranger:reset"));
    EXPECT_NE(pool->Pop(walker), &stranger);
    EXPECT_FALSE(pool->Contains(&stranger));
}

TEST_F(ObjectsPoolTest, ASecondPushOfAnObjectAlreadyBackIsRefusedWithOneErrorLine) {
    Engine::SceneObject* taken = pool->Pop(walker);
    pool->Push(taken);
    HookLog::Clear();

    pool->Push(taken);

    EXPECT_TRUE(HookLog::Entries().empty());
    EXPECT_THAT(Errors(), ElementsAre("ObjectsPool: object pushed twice! Walker"));
    // Had the second push put the object on the stack again, both pops would return it and two
    // users would share one instance.
    Engine::SceneObject* a = pool->Pop(walker);
    Engine::SceneObject* b = pool->Pop(walker);
    EXPECT_NE(a, b);
}

TEST_F(ObjectsPoolTest, MissingTemplatesAndObjectsAreLoggedAndNothingHappens) {
    EXPECT_EQ(pool->Pop(nullptr), nullptr);
    pool->Push(nullptr);
    // Together with the untyped null push above, this leaves one error line, not two.
    pool->Push<PoolProbe>(nullptr);
    Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Broken"));
    EXPECT_THAT(Errors(), ElementsAre("ObjectsPool: null prefab!", "ObjectsPool: null obj to push!",
                                      "ObjectsPool: null prefab in precache!"));
}

TEST_F(ObjectsPoolTest, PreCreatedInstancesWaitSwitchedOffWithTheirIdsUntilTaken) {
    // The level is loaded without a context, so the instances made in advance have to get their
    // ids without one.
    InGameContext::Current.reset();
    HookLog::Clear();
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Stocked"));

    // The argument includes inactive objects; without it the waiting walkers would not be found.
    const auto waiting = Engine::Find::ObjectsOfType<PoolTestObject>(true);
    ASSERT_EQ(waiting.size(), 2u);
    for (const PoolTestObject* object : waiting) {
        EXPECT_FALSE(object->GetObject().IsActiveSelf());
        EXPECT_GT(object->ProxyId(), 0);
    }
    // These instances are made switched off and have not even run Awake, unlike the ones KeepReady
    // makes.
    EXPECT_TRUE(HookLog::Entries().empty());

    ObjectsPool& levelPool = ObjectsPool::GetInstance();
    EXPECT_EQ(levelPool.GetObject().Name(), "pool");
    InGameContext::Current = std::make_unique<InGameContext>();
    Engine::SceneObject* taken = levelPool.Pop(walker);
    // Either walker is accepted, since the order of the search result need not match the order of
    // the stack.
    EXPECT_TRUE(taken == &waiting[0]->GetObject() || taken == &waiting[1]->GetObject());
    EXPECT_EQ(InGameContext::Current->Container->ActiveInGameObjects.size(), 1u);

    // With "pool" switched off and "hiddenPool" inactive from the start, no active pool is left
    // and GetInstance creates one.
    levelPool.GetObject().SetActive(false);
    EXPECT_EQ(ObjectsPool::GetInstance().GetObject().Name(), "[ObjectsPool] (Auto created)");
}

TEST_F(ObjectsPoolTest, PushesDuringTheLevelsUnloadAreIgnoredWithoutALogLine) {
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Leaving"));
    // Lets Start run, so that the pusher holds the pool before the unload begins.
    Step();
    HookLog::Clear();

    ASSERT_TRUE(Engine::SceneManager::LoadScene("Next"));

    EXPECT_THAT(HookLog::Entries(), ElementsAre("leaver:disable"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ObjectsPoolTest, ADelayedPushWaitsGameTime) {
    Engine::SceneObject* taken = pool->Pop(walker);
    // With 60 steps to the second, 20 steps are about 0.33 s, short of the delay, and 40 are about
    // 0.67 s, past it.
    pool->Push(taken, 0.5f);
    Step(20);
    EXPECT_TRUE(taken->IsActiveSelf());
    Step(20);
    EXPECT_FALSE(taken->IsActiveSelf());
    EXPECT_EQ(pool->Pop(walker), taken);
}

TEST_F(ObjectsPoolTest, ClearingTheCacheDestroysOnlyWhatWaitsInThePool) {
    Engine::SceneObject* kept = pool->Pop(walker);
    // The inner pop has to build a second instance because kept is out, so one waits and one is in
    // use when the cache is cleared.
    pool->Push(pool->Pop(walker));
    pool->ClearAllCached();
    // Destruction takes effect with the step, so the count is made after it.
    Step();
    EXPECT_EQ(Engine::Find::ObjectsOfType<PoolTestObject>(true).size(), 1u);
    EXPECT_TRUE(kept->IsActiveSelf());
}

}  // namespace
