/*
 * Builds small scripts of stages from JSON, moves them frame by frame with Step, and checks which
 * stage is current, what its actions did and which index sits in the settings store. The store is
 * the link between runs: a script with saveStages writes to it on entering a later stage, and one
 * with loadStage reads it when it starts. Stages are named and numbered from one, while the stored
 * index counts from zero, so entering S2 stores 1. Values for a resume must therefore be in the
 * store before the first Step.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "frame/Game.h"
#include "frame/levels/LevelsController.h"
#include "frame/objects/InGameStateController.h"
#include "levelscript/script/StageDeactivatedObjectBase.h"
#include "platform/storage/SettingsStore.h"
#include "support/ScriptWorld.h"

namespace Testing {
namespace {

using Engine::Json;
using Engine::SettingsStore;
using MainProject::InGameState;
using MainProject::NarrativeSequence;

// The script reads and writes the same key, so a value the tests put here is what a loading script
// resumes from.
constexpr const char* KEY = NarrativeSequence::LAST_STAGE_ID_KEY;

// A missing key becomes a null Json, which keeps "nothing stored" distinct from a stored 0, the
// valid index of the first stage.
Json Stored() {
    return SettingsStore::HasKey(KEY) ? Json(SettingsStore::GetInt(KEY)) : Json();
}

class NarrativeSequenceTest : public ScriptWorld {
protected:
    /// Counts every ended-flag change of stage `number` (each one is also an analytics report).
    void CountEndedChanges(int number) {
        // The new value is ignored, so a change to true and one back to false add two. Subscribe
        // before the frame that starts the script if changes made during a resume must be counted.
        Stage(number).OnChangeEnded.Subscribe(this, [this, number](bool) { ++endedChanges[number]; });
    }

    // Indexed by the one-based stage number: slot 0 stays unused and the highest stage number that
    // fits is 7.
    int endedChanges[8] = {};
};

TEST_F(NarrativeSequenceTest, AdvancesOneStageAFrameStoringEachStageAsItIsEntered) {
    Build(3, {{"saveStages", true}});
    Step();
    EXPECT_EQ(CurrentName(), "S1");
    EXPECT_TRUE(Stage(1).IsActive());
    EXPECT_EQ(Stored(), Json()) << "the first stage is entered by the start, which stores nothing";
    EXPECT_EQ(MainProject::InGameContext::Current->StateController->Current(), InGameState::InGame);

    // Both remaining stages end in one frame: the script still moves one stage a frame.
    Stage(1).CompleteStage();
    // Stage 2 ends before it is ever entered. It is still entered and its actions start once,
    // unlike a stage skipped by a resume.
    Stage(2).CompleteStage();
    Step();
    EXPECT_EQ(CurrentName(), "S2");
    EXPECT_EQ(Stored(), Json(1));
    EXPECT_EQ(Probe(2).starts, 1);
    Step();
    EXPECT_EQ(CurrentName(), "S3");
    EXPECT_EQ(Stored(), Json(2));

    // The last stage stays current once ended, and nothing more is stored.
    SettingsStore::SetInt(KEY, 7);
    // The key now holds 7, which is no index of this three-stage script, so a write in the
    // following frames would replace it and be noticed.
    Stage(3).CompleteStage();
    Step(3);
    EXPECT_EQ(CurrentName(), "S3");
    EXPECT_EQ(Stored(), Json(7));
    // Three frames pass with the ended stage still current, yet its end actions run once, not once
    // a frame.
    EXPECT_EQ(Probe(3).ends, 1);
}

// An index is stored when both the script's saveStages and the entered stage's saveInProgress are
// true; either one being false leaves the key empty.
TEST_F(NarrativeSequenceTest, WhatIsStoredDependsOnTheScriptAndTheStage) {
    struct Case {
        const char* name;
        bool saveStages;
        bool stageTwoSaves;
        Json expected;
    } cases[] = {
        {"saving stage", true, true, 1},
        {"stage that keeps no progress", true, false, Json()},
        {"script that stores nothing", false, true, Json()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework calls these two around the whole test only, so each case renews the world
        // by hand. The second case expects an empty key although the first has just stored 1.
        TearDown();
        SetUp();
        // The list of stages goes by position: the null leaves stage 1 at its defaults and the
        // second entry sets up stage 2 of 3.
        Build(3, {{"saveStages", c.saveStages}},
              {Json(), StageObject(2, 3, {{"saveInProgress", c.stageTwoSaves}})});
        Step();
        Stage(1).CompleteStage();
        Step();
        EXPECT_EQ(CurrentName(), "S2");
        EXPECT_EQ(Stored(), c.expected);
    }
}

TEST_F(NarrativeSequenceTest, ResumesAtTheStoredStageWithEarlierStagesCompletedOnce) {
    // Index 2 is the third stage, S3. The UntillStage numbers below count from one, like the stage
    // names.
    SettingsStore::SetInt(KEY, 2);
    Build(4,
          {{"loadStage", true},
           {"deactivatedObjects", Json::array({{{"UntillStage", 2}, {"SceneObjects", {{{"id", 102}}}}},
                                               {{"UntillStage", 3}, {"SceneObjects", {{{"id", 103}}}}},
                                               {{"UntillStage", 4}, {"SceneObjects", {{{"id", 104}}}}}})},
           {"liveUntilObjects", Json::array({{{"UntillStage", 3}, {"SceneObjects", {{{"id", 113}}}}},
                                             {{"UntillStage", 4}, {"SceneObjects", {{{"id", 114}}}}}})}},
          {},
          {{{"name", "HiddenUntil2"}, {"id", 102}},
           {{"name", "HiddenUntil3"}, {"id", 103}},
           {{"name", "HiddenUntil4"}, {"id", 104}},
           {{"name", "LiveUntil3"}, {"id", 113}},
           {{"name", "LiveUntil4"}, {"id", 114}}});
    // The resume completes the earlier stages inside the first Step, so subscribing after it would
    // miss those changes.
    for (int i = 1; i <= 4; ++i) {
        CountEndedChanges(i);
    }
    Step();
    EXPECT_EQ(CurrentName(), "S3");
    EXPECT_TRUE(Stage(3).IsActive());
    for (int i : {1, 2}) {
        EXPECT_TRUE(Stage(i).IsEnded()) << i;
        EXPECT_EQ(endedChanges[i], 1) << i;
        EXPECT_EQ(Probe(i).starts, 0) << "a skipped stage never runs its actions";
    }
    EXPECT_TRUE(Object("HiddenUntil2").IsActiveSelf()) << "stages before the resumed one stay as authored";
    EXPECT_TRUE(Object("HiddenUntil3").IsActiveSelf()) << "its own entry is as authored";
    // With stage 3 resumed, a deactivated object stays hidden if its number is above 3, and a
    // live-until object is gone if its number is 3 or less. That hides the 4 of the first list and
    // the 3 of the second.
    EXPECT_FALSE(Object("HiddenUntil4").IsActiveSelf());
    EXPECT_FALSE(Object("LiveUntil3").IsActiveSelf());
    EXPECT_TRUE(Object("LiveUntil4").IsActiveSelf());

    Stage(3).CompleteStage();
    Step();
    EXPECT_EQ(CurrentName(), "S4");
    EXPECT_TRUE(Object("HiddenUntil4").IsActiveSelf()) << "revealed when its stage is entered";
    EXPECT_TRUE(Object("LiveUntil4").IsActiveSelf()) << "live-until objects are removed only at the start";
}

// The valid indexes here are 0 to 2, so 999 and -1 both fall back to S1. The unloaded case stores
// a valid 2, which leaves loadStage as the reason it is ignored.
TEST_F(NarrativeSequenceTest, StartsAtTheAuthoredFirstStageUnlessAStoredIndexOfThisLevelIsLoaded) {
    struct Case {
        const char* name;
        Json stored;
        bool loadStage;
        const char* expected;
    } cases[] = {
        {"nothing stored", Json(), true, "S1"},
        {"stored but not loaded", 2, false, "S1"},
        {"index past this level's stages", 999, true, "S1"},
        {"negative index", -1, true, "S1"},
        {"stored and loaded", 1, true, "S2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (!c.stored.is_null()) {
            SettingsStore::SetInt(KEY, c.stored.get<int>());
        }
        Build(3, {{"loadStage", c.loadStage}});
        Step();
        EXPECT_EQ(CurrentName(), c.expected);
        // Falling back from an unusable index is silent: it logs no error.
        EXPECT_THAT(Errors(), ::testing::IsEmpty());
    }
}

TEST_F(NarrativeSequenceTest, WithoutAutoStartNothingRunsAndThePhaseStays) {
    Build(2, {{"autoStart", false}});
    Step(3);
    EXPECT_EQ(sequence->CurrentStage(), nullptr);
    // Initialisation does not depend on the start, so stages have their numbers even when no stage
    // is current.
    EXPECT_TRUE(sequence->IsInitialized());
    EXPECT_EQ(Probe(1).starts, 0);
    EXPECT_EQ(MainProject::InGameContext::Current->StateController->Current(), InGameState::Prepare);
}

TEST_F(NarrativeSequenceTest, ActivationRootsAreActiveExactlyWhileTheirStageIsCurrent) {
    Build(2, {},
          {StageObject(1, 2, {{"ActivationControlRoots", {100}}}),
           StageObject(2, 2, {{"ActivationControlRoots", {101}}})},
          {{{"name", "RootOne"}, {"id", 100}, {"active", false}}, {{"name", "RootTwo"}, {"id", 101}}});
    // Each root is authored in the state opposite to the one stage 1 needs, so this frame must
    // switch RootOne on and RootTwo off.
    Step();
    EXPECT_TRUE(Object("RootOne").IsActiveSelf());
    EXPECT_FALSE(Object("RootTwo").IsActiveSelf());
    Stage(1).CompleteStage();
    Step();
    EXPECT_FALSE(Object("RootOne").IsActiveSelf());
    EXPECT_TRUE(Object("RootTwo").IsActiveSelf());
}

TEST_F(NarrativeSequenceTest, StagesAreNumberedInSiblingOrderAndAStrangerHasIndexZero) {
    Build(3, {{"autoStart", false}});
    Step();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(Stage(i).StageNumber(), i);
        EXPECT_EQ(sequence->GetStageId(&Stage(i)), i - 1);
    }
    // The result 0 is also the index of the first stage, so the logged error is what tells a
    // stranger from it.
    EXPECT_EQ(sequence->GetStageId(nullptr), 0);
    EXPECT_THAT(Errors(), ::testing::ElementsAre("Didn't find stage"));
}

// Setting the value the flag already has reports nothing: true, true, false makes two changes, not
// three.
TEST_F(NarrativeSequenceTest, EveryEndedFlagChangeIsReportedAlsoBackToFalse) {
    Build(1, {{"autoStart", false}});
    Step();
    CountEndedChanges(1);
    Stage(1).SetIsEnded(true);
    Stage(1).SetIsEnded(true);
    Stage(1).SetIsEnded(false);
    EXPECT_EQ(endedChanges[1], 2);
}

TEST_F(NarrativeSequenceTest, ACompletedLevelDropsTheStoredStageAndStoresNoMore) {
    // This is a global, so it has to be released at the end or the next test would inherit it.
    Game::LevelsController = std::make_unique<MainProject::LevelsController>();
    Build(3, {{"saveStages", true}, {"loadStage", true}});
    Step();
    Stage(1).CompleteStage();
    Step();
    ASSERT_EQ(Stored(), Json(1)) << "a level left midway resumes here";

    Game::LevelsController->CompleteCurrent();
    EXPECT_EQ(Stored(), Json()) << "the next level shares the key and must start at its own first stage";
    // Entering S3 would store 2 in a level still being played; after the completion the key must
    // stay empty.
    Stage(2).CompleteStage();
    Step();
    EXPECT_EQ(CurrentName(), "S3");
    EXPECT_EQ(Stored(), Json());

    // The script's objects are destroyed, and a frame is stepped, while the levels controller
    // still exists; the global is released last.
    Engine::SceneObject::Destroy(*root);
    Step();
    Game::LevelsController.reset();
}

}  // namespace
}  // namespace Testing
