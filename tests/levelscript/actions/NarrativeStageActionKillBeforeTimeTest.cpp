/*
 * Measures how long a stage with the kill-before-time action lasts when some of its three enemies
 * die at a chosen moment. The helper builds the level, steps game time, kills once when the moment
 * comes and returns the seconds until the stage ended.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "platform/core/Time.h"
#include "support/ScriptWorld.h"

namespace Testing {
namespace {

using Engine::Json;

class NarrativeStageActionKillBeforeTimeTest : public ScriptWorld {
protected:
    /// Game seconds from the stage's start to its end, killing `killed` enemies at `killAt`.
    double SecondsUntilTheStageEnds(int killed, double killAt) {
        Build(1, {},
              {StageObject(1, 1, {}, "NarrativeStageInGame",
                           Json::array({{{"type", "NarrativeStageActionKillBeforeTime"},
                                         {"linkedEnemiesHelper", {{"enemiesParent", 200}}}}}))},
              {EnemiesObject(3)});
        Step();
        const double start = Engine::Time::GameTimeExact();
        bool killedYet = false;
        // The 40 s limit lies above the longest expected end of 30 s, so a stage that does not end
        // fails the comparison instead of looping forever.
        while (!Stage(1).IsEnded() && Engine::Time::GameTimeExact() - start < 40) {
            if (!killedYet && Engine::Time::GameTimeExact() - start >= killAt) {
                for (int i = 1; i <= killed; ++i) {
                    Enemy(i).Die();
                }
                killedYet = true;
            }
            Step();
        }
        return Engine::Time::GameTimeExact() - start;
    }
};

// The end comes 2 s after the check that finds enough enemies gone: 11 + 2 = 13 and 1 + 2 = 3.
// With all three alive it comes at 30 s.
TEST_F(NarrativeStageActionKillBeforeTimeTest, EndsShortlyAfterTheEnemiesAreThinnedOrAtTheTime) {
    struct Case {
        const char* name;
        int killed;
        double killAt;
        double endsAt;
    } cases[] = {
        {"one of three killed at 10.5 s: the 11 s check finds two", 1, 10.5, 13},
        {"nobody killed", 0, 0, 30},
        {"two killed at once: the first check at 1 s", 2, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        EXPECT_NEAR(SecondsUntilTheStageEnds(c.killed, c.killAt), c.endsAt, 2.0 / 60);
    }
}

}  // namespace
}  // namespace Testing
