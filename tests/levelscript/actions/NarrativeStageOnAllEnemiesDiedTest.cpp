/*
 * Checks the actions that watch a group of enemies and react when the last one is gone, by
 * completing the stage, finishing the level or, for the truck kind, choosing between the two.
 * BuildWatch puts the action on stage 2 of three, next to three enemies and a van, and
 * EnterWatchStage moves the level there. The tests then kill enemies or put them in the van, and
 * read the stage's ended flag and the number of finishes counted by the controller that SetUp
 * installs.
 */
#include <gmock/gmock.h>

#include <string>

#include "citylife/citizens/BanditTruck.h"
#include "levelscript/finish/FinishControllerBase.h"
#include "platform/core/Find.h"
#include "platform/data/TypeRegistry.h"
#include "support/ScriptWorld.h"

namespace Testing {
namespace {

using Engine::Json;

/// Counts the finishes instead of paying and showing a board.
class CountingFinish : public MainProject::FinishControllerBase {
public:
    bool FinishGame() override {
        ++calls;
        // Later calls are refused but still counted, so a second finish would be noticed.
        return calls == 1;
    }
    int calls = 0;
};

class NarrativeStageOnAllEnemiesDiedTest : public ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        finish = &Make("Finish").AddComponent<CountingFinish>();
        MainProject::InGameContext::Current->FinishController = finish;
    }

    /// Stage 2 of three watches three enemies with the given kind; `watch` fields go onto the action.
    void BuildWatch(const std::string& kind, Json watch, bool enemiesActive = true,
                    Json more = Json::array()) {
        Json action = {{"type", kind}};
        action.update(watch);
        // The van is part of each level built here, whichever kind of action watches; the action
        // finds it through id 300 in its `truck` field.
        std::vector<Json> extra{
            EnemiesObject(3, enemiesActive),
            {{"name", "Van"}, {"id", 300}, {"components", Json::array({{{"type", "BanditTruck"}}})}}};
        Build(3, more, {Json(), StageObject(2, 3, {}, "NarrativeStageInGame", Json::array({action}))}, extra);
    }

    void EnterWatchStage() {
        Step();
        Stage(1).CompleteStage();
        Step();
        // Makes sure that the deaths that follow happen while the watch is running.
        ASSERT_EQ(CurrentName(), "S2");
    }

    CountingFinish* finish = nullptr;
};

// The truck kind decides by who is in the van: with a bandit aboard the stage completes and the
// script goes on, with an empty van the level finishes. The first two deaths must do nothing in
// any case, and the third has to act without a further Step.
TEST_F(NarrativeStageOnAllEnemiesDiedTest, EachKindActsOnTheLastDeathInThatFrame) {
    struct Case {
        const char* name;
        const char* kind;
        bool passengerAboard;
        bool completesStage;
        int finishes;
    } cases[] = {
        {"plain watch", "NarrativeStageOnAllEnemiesDied", false, true, 0},
        {"finish kind", "NarrativeStageOnAllEnemiesDiesFinishGame", false, false, 1},
        {"van with a bandit aboard", "NarrativeStageOnAllEnemiesDiesTruckLogic", true, true, 0},
        {"empty van", "NarrativeStageOnAllEnemiesDiesTruckLogic", false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh level with three living enemies and a finish count of zero.
        TearDown();
        SetUp();
        BuildWatch(c.kind, {{"linkedEnemiesHelper", {{"enemiesParent", 200}}}, {"truck", 300}});
        EnterWatchStage();
        if (c.passengerAboard) {
            // The climber is not one of the three watched enemies, so the van is occupied while
            // all three still have to die.
            Make("Climber").AddComponent<ScriptEnemy>();
            Object("Van").GetComponent<MainProject::BanditTruck>()->OnClimbCompleted(
                *Engine::Find::ObjectByName("Climber"));
        }
        Enemy(1).Die();
        Enemy(2).Die();
        EXPECT_FALSE(Stage(2).IsEnded());
        EXPECT_EQ(finish->calls, 0);
        Enemy(3).Die();
        EXPECT_EQ(Stage(2).IsEnded(), c.completesStage);
        EXPECT_EQ(finish->calls, c.finishes);
    }
}

TEST_F(NarrativeStageOnAllEnemiesDiedTest, TheLastBanditClimbingIntoTheVanLetsTheScriptGoOn) {
    BuildWatch("NarrativeStageOnAllEnemiesDiesTruckLogic",
               {{"linkedEnemiesHelper", {{"enemiesParent", 200}}}, {"truck", 300}});
    EnterWatchStage();
    Enemy(1).Die();
    Enemy(2).Die();
    // The third enemy is not killed: climbing in takes it out of the watch, just as a death would.
    // Since the van now has a passenger, the stage completes and the level is not finished.
    Object("Van").GetComponent<MainProject::BanditTruck>()->OnClimbCompleted(Object("E3"));
    EXPECT_TRUE(Stage(2).IsEnded());
    EXPECT_EQ(finish->calls, 0);
}

// When the stage starts, no death is left to wait for, so the action has to look at the enemies at
// its start. Both an emptied group and a helper without any enemies count as all gone.
TEST_F(NarrativeStageOnAllEnemiesDiedTest, EnemiesAllGoneBeforeTheStageCompleteItAtItsStart) {
    struct Case {
        const char* name;
        Json helper;
        bool killFirst;
    } cases[] = {
        {"all killed and pooled before", {{"enemiesParent", 200}}, true},
        {"no enemies at all", Json::object(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        BuildWatch("NarrativeStageOnAllEnemiesDiesFinishGame", {{"linkedEnemiesHelper", c.helper}});
        Step();
        if (c.killFirst) {
            for (int i = 1; i <= 3; ++i) {
                ScriptEnemy& enemy = Enemy(i);
                enemy.Die();
                enemy.GetObject().SetActive(false);  // back in the pool, with a new id
                enemy.ResetInObjectsPool();
            }
        }
        Stage(1).CompleteStage();
        Step();
        EXPECT_EQ(finish->calls, 1) << "the finish kind would otherwise never end the level";
    }
}

// The enemies are built inactive and appear only when stage 2 starts, so being hidden must not
// count as being dead. The helper lists E1 and E2 by path below object 200, which leaves E3 out of
// the watch.
TEST_F(NarrativeStageOnAllEnemiesDiedTest, EnemiesHiddenUntilTheStageAreWaitedFor) {
    BuildWatch("NarrativeStageOnAllEnemiesDied",
               {{"linkedEnemiesHelper",
                 {{"enemies", Json::array({{{"id", 200}, {"path", "E1"}}, {{"id", 200}, {"path", "E2"}}})}}}},
               false, {{"deactivatedObjects", Json::array({{{"UntillStage", 2}, {"SceneObjects", {200}}}})}});
    EnterWatchStage();
    EXPECT_FALSE(Stage(2).IsEnded());
    EXPECT_TRUE(Object("Enemies").IsActiveSelf());
    Enemy(1).Die();
    EXPECT_FALSE(Stage(2).IsEnded());
    // E3 is still alive here; only the two listed enemies matter.
    Enemy(2).Die();
    EXPECT_TRUE(Stage(2).IsEnded());
}

TEST_F(NarrativeStageOnAllEnemiesDiedTest, DeathsAfterTheStageEndedAreNotWatched) {
    BuildWatch("NarrativeStageOnAllEnemiesDiesFinishGame",
               {{"linkedEnemiesHelper", {{"enemiesParent", 200}}}});
    EnterWatchStage();
    // The stage is ended from outside first. The three deaths after it would finish the level if
    // the action were still listening.
    Stage(2).CompleteStage();
    for (int i = 1; i <= 3; ++i) {
        Enemy(i).Die();
    }
    EXPECT_EQ(finish->calls, 0);
}

}  // namespace
}  // namespace Testing
