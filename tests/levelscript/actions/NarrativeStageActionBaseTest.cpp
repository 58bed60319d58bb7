#include <gmock/gmock.h>

#include "support/ScriptWorld.h"

namespace Testing {
namespace {

using Engine::Json;

class NarrativeStageActionBaseTest : public ScriptWorld {};

TEST_F(NarrativeStageActionBaseTest, RunsAgainEachTimeItsStageStarts) {
    Build(2, {});
    Step();
    Stage(1).CompleteStage();
    Step();
    ASSERT_EQ(CurrentName(), "S2");
    // Entered again while ended, an in-game stage stays ended: its action starts, and ends with the
    // next change to ended.
    sequence->GoToStage(&Stage(1), false);
    EXPECT_EQ(Probe(1).starts, 2);
    EXPECT_EQ(Probe(1).ends, 1);
    Stage(1).SetIsEnded(false);
    EXPECT_EQ(Probe(1).ends, 1) << "an ended flag going back to false is not an end";
    Stage(1).CompleteStage();
    EXPECT_EQ(Probe(1).ends, 2);
}

TEST_F(NarrativeStageActionBaseTest, AStageEndedInsideItsStartDeliversTheEndAtOnce) {
    Build(2, {}, {StageObject(1, 2, {}, "NarrativeStageInGame", Json::array())});
    Probe(1).completeOnStart = true;
    Step();
    EXPECT_EQ(Probe(1).starts, 1);
    EXPECT_EQ(Probe(1).ends, 1);
    EXPECT_TRUE(Stage(1).IsEnded());
    Step();
    EXPECT_EQ(CurrentName(), "S2");
}

}  // namespace
}  // namespace Testing
