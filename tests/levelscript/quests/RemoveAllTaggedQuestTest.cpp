/*
 * Tags and untags objects in the level's container and checks how a quest turns the number still
 * tagged into progress. The goal is the highest count seen and the value is that goal minus the
 * present count. Counting happens once in the constructor and then as frames run on the host
 * component, so the tests call Step after changing tags.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "frame/context/InGameContext.h"
#include "frame/tags/InGameContainer.h"
#include "frame/tags/ObjectTag.h"
#include "levelscript/quests/RemoveAllTaggedQuest.h"
#include "levelscript/quests/TurnFireQuest.h"
#include "platform/core/Component.h"
#include "support/TestWorld.h"

namespace {

using MainProject::InGameContext;
using MainProject::ObjectTag;
using MainProject::RemoveAllTaggedQuest;

class Tagged : public Engine::Component, public virtual MainProject::ISceneObject {
public:
    Engine::SceneObject& sceneObject() const override { return GetObject(); }
    Engine::Transform& transform() const override { return GetTransform(); }
};

class RemoveAllTaggedQuestTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        InGameContext::Current = std::make_unique<InGameContext>();
        host = &Make("Host").AddComponent<Engine::Component>();
    }
    void TearDown() override {
        InGameContext::Current.reset();
        TestWorld::TearDown();
    }
    Tagged& Tag(const ObjectTag& tag) {
        Tagged& thing = Make("Thing").AddComponent<Tagged>();
        InGameContext::Current->Container->AddTag(&thing, &tag);
        things.push_back(&thing);
        return thing;
    }
    // count must not exceed the number of objects still tagged, as back() on an empty vector is
    // undefined.
    void Untag(int count) {
        for (int i = 0; i < count; ++i) {
            InGameContext::Current->Container->RemoveAllTags(things.back());
            things.pop_back();
        }
    }
    std::pair<int, int> Values(const MainProject::BaseQuest& quest) const {
        return {quest.QuestCurrentValue(), quest.QuestDestinationValue()};
    }

    Engine::Component* host = nullptr;
    // The container is given the addresses of these tags; as members they outlive the context,
    // which TearDown resets.
    ObjectTag fire, robber;
    std::vector<Tagged*> things;
};

TEST_F(RemoveAllTaggedQuestTest, TheGoalIsTheMostEverTaggedAndTheValueHowManyAreGone) {
    for (int i = 0; i < 4; ++i) {
        Tag(i % 2 == 0 ? fire : robber);
    }
    const std::array<const ObjectTag*, 2> tags{&fire, &robber};
    RemoveAllTaggedQuest quest(*host, tags);
    EXPECT_EQ(Values(quest), std::make_pair(0, 4));
    Tag(fire);
    Step();
    EXPECT_EQ(Values(quest), std::make_pair(0, 5)) << "one more tagged raises the goal";
    // Five tagged less three leaves two, so the value becomes 5 - 2 = 3.
    Untag(3);
    Step();
    EXPECT_EQ(Values(quest), std::make_pair(3, 5));
    Untag(2);
    Step();
    EXPECT_EQ(Values(quest), std::make_pair(5, 5));
    EXPECT_TRUE(quest.IsCompleted());
    Tag(fire);
    Step();
    EXPECT_EQ(Values(quest), std::make_pair(5, 5)) << "the count ends with the completion";
}

TEST_F(RemoveAllTaggedQuestTest, NothingToRemoveIsDoneDuringConstructionAndTheCountEndsWithItsHost) {
    const std::array<const ObjectTag*, 1> tags{&fire};
    // With nothing tagged the goal is 1 rather than 0 and the value matches it, so the quest is
    // complete before any frame.
    RemoveAllTaggedQuest empty(*host, tags);
    EXPECT_EQ(Values(empty), std::make_pair(1, 1));

    Tag(fire);
    RemoveAllTaggedQuest quest(*host, tags);
    host->GetObject().SetActive(false);
    // This removal would give 1 of 1 if counted, so the value staying at 0 shows that counting has
    // stopped.
    Untag(1);
    Step();
    EXPECT_EQ(Values(quest), std::make_pair(0, 1)) << "the host was switched off: nobody counts any more";

    MainProject::TurnFireQuest noFire(*host);
    EXPECT_TRUE(noFire.IsCompleted()) << "an inactive host still gets the first count";
}

}  // namespace
