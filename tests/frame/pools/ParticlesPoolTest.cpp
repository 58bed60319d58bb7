/*
 * Checks the pool for effects, which switches instances on and off without calling their reset,
 * along with the smaller object caches and the automatic return of finished effects. SparkReset
 * counts resets, so a call that should not happen shows as a number. The error tests compare the
 * whole list of logged texts in order, so the order of the calls is part of the check. The last
 * fixture steps the world to let particle systems play out and watches when the pool takes them
 * back.
 */
#include <gmock/gmock.h>

#include <string>

#include "frame/ids/IResetInObjectsPool.h"
#include "frame/pools/ParticlesPool.h"
#include "frame/pools/SceneObjectsCache.h"
#include "platform/core/Find.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace {

using Shared::ParticlesPool;
using ::testing::ElementsAre;

/// Counts resets, which the particle pool must never call.
class SparkReset : public Engine::Component, public virtual MainProject::IResetInObjectsPool {
public:
    void ResetInObjectsPool() override { ++resets; }
    int resets = 0;
    template <class V>
    void VisitFields(V&) {}
};

TOWNHOLD_COMPONENT(SparkReset);

class ParticlesPoolTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        content.Write("templates/Sparks", R"({"type": "Template", "root": {"name": "Sparks",
            "components": [{"type": "SparkReset"}]}})");
        // The precache entry has no Template, so creating this pool logs an error at once.
        content.Write("templates/Pool", R"({"type": "Template", "root": {"name": "Pool",
            "components": [{"type": "ParticlesPool", "precache": [{"PreCacheCount": 1}]}]}})");
        // Every file is written before anything loads: a write forgets the loaded assets.
        sparks = Engine::AssetDatabase::Load<Engine::Template>("templates/Sparks");
        ASSERT_NE(sparks, nullptr);
    }

    Testing::ContentFolder content;
    const Engine::Template* sparks = nullptr;
};

TEST_F(ParticlesPoolTest, EffectsAreOnlySwitchedOnAndOffAndReusedLastInFirstOut) {
    // The scene has no pool yet, so the first call makes one; the second has to find that same
    // one.
    ParticlesPool& pool = ParticlesPool::GetInstance();
    EXPECT_EQ(pool.GetObject().Name(), "[ParticlesPool] (Auto created)");
    EXPECT_EQ(&ParticlesPool::GetInstance(), &pool);
    Engine::SceneObject& root = Make("gun");

    Engine::SceneObject* first = pool.Pop(sparks, &root.GetTransform());
    Engine::SceneObject* second = pool.Pop(sparks);
    pool.Push(first);
    pool.Push(second);
    EXPECT_FALSE(first->IsActiveSelf());
    // First was popped under the gun; Push detaches it, so a waiting effect no longer hangs on its
    // former root.
    EXPECT_EQ(first->GetTransform().Parent(), nullptr);
    EXPECT_EQ(pool.Pop(sparks, Engine::Vector3{0, 1, 0}, Engine::Quaternion::Identity()), second);
    EXPECT_EQ(second->GetTransform().Position(), (Engine::Vector3{0, 1, 0}));
    EXPECT_TRUE(second->IsActiveSelf());
    EXPECT_EQ(first->GetComponent<SparkReset>()->resets, 0);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ParticlesPoolTest, BadInputIsLoggedWithItsOwnTexts) {
    Engine::SceneObject& poolObject =
        Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Pool"));
    ParticlesPool& pool = *poolObject.GetComponent<ParticlesPool>();
    Engine::SceneObject& stranger = Make("stranger");
    // Taken before the bad calls, so that it can be pushed twice below.
    Engine::SceneObject* taken = pool.Pop(sparks);

    EXPECT_EQ(pool.Pop(nullptr), nullptr);
    pool.Push(nullptr);
    // An object the pool did not make is logged but still switched off.
    pool.Push(&stranger);
    pool.Push(taken);
    pool.Push(taken);

    EXPECT_FALSE(stranger.IsActiveSelf());
    // The precache line comes first because it was logged while the pool was being instantiated,
    // before the calls above.
    EXPECT_THAT(Errors(), ElementsAre("ParticlesPool: null prefab in precache!",
                                      "ParticlesPool: null prefab!", "ParticlesPool: null obj to push!",
                                      "ParticlesPool: Push object what not in pool! ",
                                      "ParticlesPool: object pushed twice! Sparks"));
    // The refused second push left one entry on the stack, so the object comes out once and the
    // next pop gives another.
    EXPECT_EQ(pool.Pop(sparks), taken);
    EXPECT_NE(pool.Pop(sparks), taken);
}

TEST_F(ParticlesPoolTest, CachesReuseTheirOwnInstancesAndDestroyStrangers) {
    Shared::SceneObjectsCache cache;
    Engine::SceneObject* made = cache.Get(sparks);
    cache.SendToCache(made);
    EXPECT_FALSE(made->IsActiveSelf());
    EXPECT_EQ(cache.Get(sparks), made);
    EXPECT_TRUE(made->IsActiveSelf());

    Shared::TypedSceneObjectsCache<SparkReset> typed;
    Engine::SceneObject& parent = Make("parent");
    SparkReset* spark = typed.Get(Engine::TemplateRef<SparkReset>{sparks}, &parent.GetTransform());
    ASSERT_NE(spark, nullptr);
    // With false the object stays under its parent while it waits in the cache.
    typed.SendToCache(spark, false);
    EXPECT_EQ(spark->GetTransform().Parent(), &parent.GetTransform());
    // Reuse is matched by template: the same instance comes back although no parent is asked for
    // this time.
    EXPECT_EQ(typed.Get(Engine::TemplateRef<SparkReset>{sparks}, nullptr), spark);

    Engine::SceneObject& stranger = Make("stranger");
    // A stranger has no template to be filed under, so the cache logs it and destroys it; the
    // object is gone after the next step.
    cache.SendToCache(&stranger);
    Step();
    EXPECT_EQ(Engine::Find::ObjectByName("stranger"), nullptr);
    EXPECT_THAT(Errors(), ElementsAre("Unnown object for cache!"));
}

}  // namespace

namespace {

// Loads nothing in advance: the test writes its own templates first and loads them afterwards,
// since a write forgets loaded assets.
class ParticlesPoolAutoPushTest : public Testing::TestWorld {
protected:
    Testing::ContentFolder content;
};

TEST_F(ParticlesPoolAutoPushTest, AnEffectComesBackOnceItHasPlayedAndNothingOfItIsAlive) {
    // Emission lasts 0.5 s and a particle 0.3 s, so the last ones die at about 0.8 s. At 60 steps
    // to the second, 30 steps fall before that and 60 steps, 1.0 s, after it.
    content.Write("templates/Blood", R"({"type": "Template", "root": {"name": "Blood", "components": [
        {"type": "ParticleSystem", "Looping": false, "Duration": 0.5, "StartLifetime": 0.3, "RateOverTime": 50}]}})");
    content.Write("templates/Smoke", R"({"type": "Template", "root": {"name": "Smoke", "components": [
        {"type": "ParticleSystem", "Looping": true, "Duration": 0.5}]}})");
    content.Write("templates/Plain", R"({"type": "Template", "root": {"name": "Plain"}})");
    const auto* blood = Engine::AssetDatabase::Load<Engine::Template>("templates/Blood");
    const auto* smoke = Engine::AssetDatabase::Load<Engine::Template>("templates/Smoke");
    const auto* plain = Engine::AssetDatabase::Load<Engine::Template>("templates/Plain");
    ParticlesPool& pool = ParticlesPool::GetInstance();

    // Passing true asks the pool to watch the effect and take it back by itself; nothing here
    // pushes it.
    Engine::SceneObject* hit = pool.Pop(blood, true);
    Engine::SceneObject* fire = pool.Pop(smoke, true);
    ASSERT_NE(hit, nullptr);
    Step(30);  // the duration has passed, the last particles still live
    EXPECT_TRUE(hit->IsActiveSelf());
    Step(30);
    EXPECT_FALSE(hit->IsActiveSelf()) << "given back once it is no longer alive";
    // The instance is waiting on its stack, so it was really given back and not just switched off.
    EXPECT_EQ(pool.Pop(blood), hit);
    EXPECT_TRUE(fire->IsActiveSelf()) << "a looping effect stays alive and is never given back";

    // Without a particle system there is nothing to watch, which costs one error line.
    pool.Pop(plain, true);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "Can't overwatch non particle object!");
}

}  // namespace
