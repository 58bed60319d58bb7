/*
 * Runs scripts of two stages through a table: each case puts one action into the first stage, then
 * checks whether that stage has ended after the first step and which stage is current after the
 * second.
 */
#include <gmock/gmock.h>

#include "support/ScriptWorld.h"

namespace Testing {
namespace {

using Engine::Json;

/// Stage 1 of two waits for the economy; without anything to wait for it must not hold the script.
class EconomyWaitsTest : public ScriptWorld {};

TEST_F(EconomyWaitsTest, NothingToWaitForEndsOrHoldsTheStageAsItShould) {
    struct Case {
        const char* name;
        Json action;
        bool endsAtStart;
    } cases[] = {
        {"no fixables: complete at start",
         {{"type", "NarrativeStageFixFixables"}, {"fixables", Json::array()}},
         true},
        {"fixables unset entries only: complete at start",
         {{"type", "NarrativeStageFixFixables"}, {"fixables", Json::array({nullptr})}},
         true},
        {"an unset zone does nothing",
         {{"type", "NarrativeStageBuildBuilding"}, {"delayToNextStage", 0}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is already set up when the test body starts, so each case tears that world
        // down first. The last `SetUp` is paired with the fixture's own final `TearDown`.
        TearDown();
        SetUp();
        Json stage = StageObject(1, 2);
        stage["components"].push_back(c.action);
        Build(2, {}, {stage});
        Step();
        EXPECT_EQ(Stage(1).IsEnded(), c.endsAtStart);
        Step();
        EXPECT_EQ(CurrentName(), c.endsAtStart ? "S2" : "S1");
    }
}

}  // namespace
}  // namespace Testing
