/*
 * Checks how quests started by a stage action and the stages themselves end each other. BuildQuest
 * puts the action on stage 1 and steps once, so the quest is already active when it returns. The
 * tests then kill enemies or complete stages, and read the quest, the stage's ended flag and the
 * number of finishes counted by the controller that SetUp places in the level context.
 */
#include <gmock/gmock.h>

#include <string>

#include "levelscript/actions/NarrativeStageActionQuestBase.h"
#include "levelscript/finish/FinishControllerBase.h"
#include "levelscript/quests/BaseQuest.h"
#include "levelscript/quests/QuestsController.h"
#include "platform/core/Find.h"
#include "support/ScriptWorld.h"

namespace Testing {
namespace {

using Engine::Json;

class CountingQuestFinish : public MainProject::FinishControllerBase {
public:
    // Only the first call reports success, but repeats are counted too, so a level finished twice
    // shows up as 2.
    bool FinishGame() override { return ++calls == 1; }
    int calls = 0;
};

class NarrativeStageActionQuestBaseTest : public ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        finish = &Make("Finish").AddComponent<CountingQuestFinish>();
        MainProject::InGameContext::Current->FinishController = finish;
    }

    /// Stage 1 of three carries the quest action.
    void BuildQuest(Json action) {
        Build(3, {}, {StageObject(1, 3, {}, "NarrativeStageInGame", Json::array({action}))},
              {EnemiesObject(2)});
        Step();
    }

    MainProject::BaseQuest* ActiveQuest() const {
        return MainProject::InGameContext::Current->QuestsController->ActiveQuest();
    }

    CountingQuestFinish* finish = nullptr;
};

// No enemies are linked to this kill quest, so it has nothing left to kill and completes within
// the single Step of BuildQuest. Stage and level must both have ended by then, the level exactly
// once.
TEST_F(NarrativeStageActionQuestBaseTest, AQuestCompleteAtBirthEndsItsStageAndTheLevelDuringItsStart) {
    BuildQuest({{"type", "NarrativeStageActionKillEnemiesQuest"},
                {"finishStageOnQuestComplete", true},
                {"finishGameOnCompleted", true},
                {"showOffscreenTargets", false}});
    ASSERT_NE(ActiveQuest(), nullptr);
    EXPECT_TRUE(ActiveQuest()->IsCompleted());
    EXPECT_TRUE(Stage(1).IsEnded());
    EXPECT_EQ(finish->calls, 1);
}

TEST_F(NarrativeStageActionQuestBaseTest, AKillQuestEndsItsStageOnTheLastKill) {
    BuildQuest({{"type", "NarrativeStageActionKillEnemiesQuest"},
                {"finishStageOnQuestComplete", true},
                {"linkedEnemiesHelper", {{"enemiesParent", 200}}}});
    // showOffscreenTargets is left out here, and the arrows helper is still expected.
    EXPECT_NE(Engine::Find::ObjectByName("FindOffScreenTargetsArrowsHelper"), nullptr);
    Enemy(1).Die();
    EXPECT_FALSE(Stage(1).IsEnded());
    Enemy(2).Die();
    EXPECT_TRUE(Stage(1).IsEnded());
    // Without finishGameOnCompleted the quest ends its stage but not the level.
    EXPECT_EQ(finish->calls, 0);
}

TEST_F(NarrativeStageActionQuestBaseTest, ASimpleQuestCompletesWhenItsStageEndsFromOutside) {
    BuildQuest({{"type", "NarrativeStageActionSimpleQuest"},
                {"visualInfo", {{"customData", {{"QuestName", "Walk"}}}}}});
    MainProject::BaseQuest* quest = ActiveQuest();
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->QuestName(), "Walk");
    EXPECT_FALSE(quest->IsCompleted());
    // No Step follows: the quest has to complete within the CompleteStage call.
    Stage(1).CompleteStage();
    EXPECT_TRUE(quest->IsCompleted());
}

// The quest starts on stage 1 but names stage 2 as its estimated stage, so it stays open across
// the change of stage and completes when stage 2 ends.
TEST_F(NarrativeStageActionQuestBaseTest, ALongQuestOutlivesItsStageUntilTheEstimatedStageChanges) {
    BuildQuest({{"type", "NarrativeStageActionLongQuest"}, {"estimatedStage", 2}});
    MainProject::BaseQuest* quest = ActiveQuest();
    ASSERT_NE(quest, nullptr);
    Stage(1).CompleteStage();
    Step();
    EXPECT_FALSE(quest->IsCompleted()) << "its own stage's end leaves it open";
    Stage(2).CompleteStage();
    EXPECT_TRUE(quest->IsCompleted());
}

}  // namespace
}  // namespace Testing
