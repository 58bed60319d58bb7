/*
 * Kills enemies held by a quest and checks its progress, including a handle that is already empty
 * and a quest destroyed before its enemy. The goal is the number of handles passed in, while the
 * value grows through the units' onChangeAlive event.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frame/units/UnitIdProxy.h"
#include "levelscript/quests/KillEnemiesQuest.h"
#include "support/FakeUnit.h"
#include "support/TestWorld.h"

namespace {

using MainProject::KillEnemiesQuest;
using MainProject::UnitPart::UnitIdProxy;

class KillEnemiesQuestTest : public Testing::TestWorld {
protected:
    Testing::FakeUnit& Enemy(const char* name) { return Make(name).AddComponent<Testing::FakeUnit>(); }
    // Raises the event directly instead of damaging the unit; false reports it as no longer alive.
    static void Kill(Testing::FakeUnit& unit) { unit.onChangeAlive.Raise(unit.CurrentObjectProxy(), false); }
};

TEST_F(KillEnemiesQuestTest, EveryHandleCountsTowardTheGoalButOnlyHeldUnitsCanBeKilled) {
    Testing::FakeUnit& a = Enemy("A");
    Testing::FakeUnit& b = Enemy("B");
    Testing::FakeUnit& pooled = Enemy("Pooled");
    const std::vector<UnitIdProxy> handles{a.CurrentUnitProxy(), b.CurrentUnitProxy(),
                                           pooled.CurrentUnitProxy()};
    // Order matters: emptied before construction, this handle adds to the goal of 3 but gives the
    // quest no unit to listen to.
    pooled.ResetInObjectsPool();  // its handle went empty before the quest

    KillEnemiesQuest quest(handles);
    EXPECT_EQ(quest.QuestDestinationValue(), 3);
    Kill(a);
    Kill(b);
    Kill(pooled);
    EXPECT_EQ(quest.QuestCurrentValue(), 2) << "the empty handle can never be counted";
    EXPECT_FALSE(quest.IsCompleted());
}

TEST_F(KillEnemiesQuestTest, NoEnemiesAtAllIsDoneAtBirthAndAQuestGoneEarlyIsNotCalled) {
    // With no handles, 0 of 0 already meets the goal and no event is needed.
    KillEnemiesQuest none(std::vector<UnitIdProxy>{});
    EXPECT_EQ(none.QuestDestinationValue(), 0);
    EXPECT_TRUE(none.IsCompleted());

    Testing::FakeUnit& a = Enemy("A");
    const std::vector<UnitIdProxy> handles{a.CurrentUnitProxy()};
    { KillEnemiesQuest dropped(handles); }
    Kill(a);  // must not reach the destroyed quest (the sanitizer build catches it)
}

}  // namespace
