/*
 * Runs a two-stage script whose first stage plays a director, and follows the stage's ended flag,
 * the director and the game phase together. The stage ends when the director stops, when it never
 * plays, or when something completes it from outside. In each case the script moves on to S2 in a
 * later frame or the same one, depending on when in the frame the end falls.
 */
#include <gmock/gmock.h>

#include "frame/objects/InGameStateController.h"
#include "platform/cutscene/PlayableDirector.h"
#include "support/ScriptWorld.h"

namespace Testing {
namespace {

using Engine::Json;
using MainProject::InGameState;

class NarrativeStageCutsceneTest : public ScriptWorld {
protected:
    /// S1 plays the director (a cutscene of `seconds`, or none), S2 is in game.
    void BuildCutscene(Json asset) {
        // The duration of one second is about 60 frames, which the frame counts in the tests rely
        // on: not over after 31, over after 71.
        content.Write("cutscenes/Intro", R"({"type": "TimelineAsset", "duration": 1, "tracks": []})");
        Json director = {{"type", "PlayableDirector"}};
        if (!asset.is_null()) {
            director["Asset"] = asset;
        }
        Build(2, {}, {StageObject(1, 2, {{"cutsceneTimeLine", 100}}, "NarrativeStageCutscene")},
              {{{"name", "Director"}, {"id", 100}, {"components", Json::array({director})}}});
        director_ = Object("Director").GetComponent<Engine::PlayableDirector>();
    }

    InGameState Phase() const { return MainProject::InGameContext::Current->StateController->Current(); }

    Engine::PlayableDirector* director_ = nullptr;
};

TEST_F(NarrativeStageCutsceneTest, PlaysItsCutsceneInTheCutscenePhaseAndEndsWhenItStops) {
    BuildCutscene("cutscenes/Intro");
    Step();
    EXPECT_EQ(Phase(), InGameState::CutScene);
    EXPECT_TRUE(director_->IsPlaying());
    Step(30);
    EXPECT_FALSE(Stage(1).IsEnded());
    Step(40);
    EXPECT_TRUE(Stage(1).IsEnded());
    EXPECT_EQ(CurrentName(), "S2");
    EXPECT_EQ(Phase(), InGameState::InGame);
}

TEST_F(NarrativeStageCutsceneTest, ADirectorThatDoesNotPlayEndsTheStageInTheFrameItStarted) {
    // A null asset leaves the director without a cutscene, so there is no stop to wait for.
    BuildCutscene(Json());
    Step();
    EXPECT_TRUE(Stage(1).IsEnded());
    EXPECT_FALSE(Stage(1).IsActive());
    Step();
    EXPECT_EQ(CurrentName(), "S2");
}

TEST_F(NarrativeStageCutsceneTest, CompletedFromOutsideItCutsTheCutsceneShort) {
    BuildCutscene("cutscenes/Intro");
    Step(10);
    Stage(1).CompleteStage();
    EXPECT_FALSE(director_->IsPlaying());
    EXPECT_TRUE(Stage(1).IsEnded());
    Step();
    EXPECT_EQ(CurrentName(), "S2");
}

TEST_F(NarrativeStageCutsceneTest, EnteredAfterItEndedItReopensForItsCutscene) {
    BuildCutscene("cutscenes/Intro");
    Step();
    Stage(1).CompleteStage();
    Step();
    ASSERT_EQ(CurrentName(), "S2");
    std::vector<bool> changes;
    // Subscribed after the first ending, so the list starts with the re-entry: false when the
    // stage reopens, then true when the replayed cutscene stops.
    Stage(1).OnChangeEnded.Subscribe(this, [&changes](bool ended) { changes.push_back(ended); });
    sequence->GoToStage(&Stage(1), false);
    EXPECT_FALSE(Stage(1).IsEnded());
    EXPECT_TRUE(director_->IsPlaying());
    Step(70);
    EXPECT_TRUE(Stage(1).IsEnded());
    EXPECT_THAT(changes, ::testing::ElementsAre(false, true));
}

}  // namespace
}  // namespace Testing
