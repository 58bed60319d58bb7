/*
 * Checks the helper that pops an instance and returns one of its components, giving the instance
 * back to the pool when the component is absent. One templated routine runs the same steps on both
 * kinds of pool, so the two have to behave alike. Its steps build on each other: the error list
 * and the text counter grow from one to the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/pools/ObjectsPool.h"
#include "frame/pools/ParticlesPool.h"
#include "frame/pools/PopWithComponent.h"
#include "platform/core/SceneObject.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/TypeRegistry.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace {

class Wanted : public Engine::Component {
public:
    template <class V>
    void VisitFields(V&) {}
};

TOWNHOLD_COMPONENT(Wanted);

class PopWithComponentTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        content.Write("templates/WithIt", R"({"type": "Template", "root": {"name": "WithIt",
            "components": [{"type": "Wanted"}]}})");
        content.Write("templates/WithoutIt", R"({"type": "Template", "root": {"name": "WithoutIt"}})");
        // Loaded after both writes, because a write drops assets that are already loaded.
        withIt = Engine::AssetDatabase::Load<Engine::Template>("templates/WithIt");
        withoutIt = Engine::AssetDatabase::Load<Engine::Template>("templates/WithoutIt");
        ASSERT_NE(withIt, nullptr);
        ASSERT_NE(withoutIt, nullptr);
    }

    /// Both kinds of pool: found, missing (logged, given back and taken again next time), no template.
    template <class Pool>
    void Check(Pool& pool) {
        // Counts how often the helper asks for the error text. The routine needs an empty error
        // list at the start, so it can run once per test.
        int texts = 0;
        auto text = [&texts](const Engine::SceneObject& instance) {
            ++texts;
            return "no Wanted on " + instance.Name();
        };
        Wanted* found = Shared::PopWithComponent<Wanted>(pool, text, withIt);
        ASSERT_NE(found, nullptr);
        EXPECT_TRUE(found->GetObject().IsActiveSelf());
        EXPECT_EQ(texts, 0) << "the text is built only for a failure";
        EXPECT_TRUE(Errors().empty());

        // The instance exists but has no Wanted: the helper returns null, asks for the text once
        // and logs it.
        EXPECT_EQ(Shared::PopWithComponent<Wanted>(pool, text, withoutIt), nullptr);
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_EQ(Errors()[0], "no Wanted on WithoutIt");
        Engine::SceneObject* again = pool.Pop(withoutIt);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->GetComponent<Wanted>(), nullptr);
        // The instance is put back so that the next pop can show it is the one being reused.
        pool.Push(again);
        EXPECT_EQ(pool.Pop(withoutIt), again) << "the refused instance went back to the pool";

        // With no template the pool returns no instance, so there is no name to build a text from
        // and the counter stays at 1.
        EXPECT_EQ(Shared::PopWithComponent<Wanted>(pool, text, static_cast<const Engine::Template*>(nullptr)),
                  nullptr);
        EXPECT_EQ(texts, 1) << "no instance, no text of ours: the pool reports it";
    }

    Testing::ContentFolder content;
    const Engine::Template* withIt = nullptr;
    const Engine::Template* withoutIt = nullptr;
};

TEST_F(PopWithComponentTest, TheObjectsPoolGivesBackWhatLacksTheComponent) {
    Check(Shared::ObjectsPool::GetInstance());
}

TEST_F(PopWithComponentTest, TheParticlesPoolGivesBackWhatLacksTheComponent) {
    Check(Shared::ParticlesPool::GetInstance());
}

}  // namespace
