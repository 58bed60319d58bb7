/*
 * Checks when a stage's spawn action releases the units of its wave, which entries it skips and
 * when it completes the stage by itself. BuildWith writes the unit assets, builds three stages
 * with the action on the second and completes the first, so the wave starts with the next Step.
 * The tests then advance in fixed frames and read the action's ActiveUnits, either by its size or,
 * through Living, by the references that still hold a unit.
 */
#include <gmock/gmock.h>

#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/units/IUnit.h"
#include "levelscript/actions/NarrativeStageActionSpawnUnits.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "support/ScriptWorld.h"

namespace Testing {
namespace {

using Engine::Json;
using MainProject::NarrativeStageActionSpawnUnits;

/// Stage 2 of three spawns a wave at the points "P0".."P2" (ids 100..102); "Bare" (id 103) has no spawn
/// asset.
class NarrativeStageActionSpawnUnitsTest : public ScriptWorld {
protected:
    // A fixed frame turns delays into frame counts: 0.2 s is 10 frames.
    static constexpr double FRAME = 0.02;

    // The entries name the spawn config by path and the config names the template, so both are
    // written before the level is built.
    void BuildWith(Json entries, float delayBefore, bool waitForDeaths, float delayAfter) {
        content.Write("templates/Walker", R"({"type": "Template", "root": {"name": "Walker",
            "components": [{"type": "Rigidbody", "UseGravity": false},
                           {"type": "UnitHealth", "defaultMaxHealth": 60}, {"type": "UnitObject"}]}})");
        content.Write("spawn/Walker",
                      R"({"type": "UnitSpawnConfig", "CitizenTemplate": "templates/Walker"})");
        Json stage = StageObject(2, 3);
        stage["components"].push_back({{"type", "NarrativeStageActionSpawnUnits"},
                                       {"spawnDatas", entries},
                                       {"delayBefore", delayBefore},
                                       {"CompleteStageWhenAllDead", waitForDeaths},
                                       {"delayAfter", delayAfter}});
        std::vector<Json> points;
        for (int i = 0; i < 3; ++i) {
            // The points stand at x = 0, 2 and 4, which lets a test tell by position where a unit
            // came out.
            points.push_back(
                {{"name", "P" + std::to_string(i)}, {"id", 100 + i}, {"position", {i * 2, 0, 0}}});
        }
        // The empty Json keeps the first place free, so that the prepared object lands on stage 2.
        Build(3, {}, {Json(), stage}, points);
        action = Object("S2").GetComponent<NarrativeStageActionSpawnUnits>();
        // Stage 1 has to be running before it can be completed; stage 2 is entered only by the
        // caller's next Step.
        Step(1, FRAME);
        Stage(1).CompleteStage();
    }

    static Json Entry(int point, float delay, bool withAsset = true) {
        Json entry = {{"SpawnPoint", point}, {"DelayBefore", delay}};
        if (withAsset) {
            entry["UnitSpawnConfig"] = "spawn/Walker";
        }
        return entry;
    }

    // An entry of ActiveUnits can stay in the list after its unit is gone, so the size alone does
    // not tell how many live.
    int Living() const {
        int count = 0;
        for (const auto& unit : action->ActiveUnits()) {
            count += unit.HasValue() ? 1 : 0;
        }
        return count;
    }

    // Plays the deaths by pushing each remaining unit back into the objects pool.
    void KillAll() {
        for (const auto& unit : action->ActiveUnits()) {
            if (MainProject::UnitPart::IUnit* held = unit.Value()) {
                MainProject::InGameContext::Current->ObjectsPool->Push(&held->sceneObject());
            }
        }
    }

    /// Frames stepped until stage 2 ended, or -1 within `limit`.
    int FramesUntilEnded(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            Step(1, FRAME);
            if (Stage(2).IsEnded()) {
                return frame;
            }
        }
        // Lies below each minFrames in the table, so a stage that does not end fails the lower
        // bound.
        return -1;
    }

    NarrativeStageActionSpawnUnits* action = nullptr;
};

TEST_F(NarrativeStageActionSpawnUnitsTest, EntriesWithoutDelaysAllAppearInTheStagesFirstFrame) {
    BuildWith(Json::array({Entry(100, 0), Entry(101, 0), Entry(102, 0)}), 0, false, 0);
    Step(1, FRAME);
    ASSERT_TRUE(Stage(2).IsActive());
    ASSERT_EQ(action->ActiveUnits().size(), 3u);
    EXPECT_EQ(Living(), 3);
    // The third entry uses P2, at x = 2 * 2 = 4.
    EXPECT_NEAR(action->ActiveUnits()[2].Value()->transform().Position().x, 4, 1e-4f);
}

TEST_F(NarrativeStageActionSpawnUnitsTest, DelaysSpaceTheWaveAndEntriesMissingAPointOrAssetAreSkipped) {
    BuildWith(
        Json::array({Entry(100, 0.2f), Entry(101, 0.2f, false), {{"DelayBefore", 0.2f}}, Entry(102, 0.2f)}),
        0.1f, false, 0);
    // The first unit is due at 0.1 + 0.2 = 0.3 s. The two incomplete entries spawn nothing but
    // their delays still pass, at 0.5 and 0.7 s, so the last unit is due at 0.9 s. The sample at
    // 0.72 s would already see two units if skipped entries cost no time.
    struct Sample {
        double seconds;
        size_t spawned;
    } samples[] = {{0.08, 0}, {0.32, 1}, {0.72, 1}, {0.92, 2}};
    double elapsed = 0;
    for (const Sample& sample : samples) {
        // The small margin absorbs rounding in the summed frame times, which could otherwise add
        // one frame too many.
        while (elapsed < sample.seconds - 1e-9) {
            Step(1, FRAME);
            elapsed += FRAME;
        }
        EXPECT_EQ(action->ActiveUnits().size(), sample.spawned) << sample.seconds << " s";
    }
}

TEST_F(NarrativeStageActionSpawnUnitsTest, TheStageEndStopsTheWave) {
    BuildWith(Json::array({Entry(100, 0), Entry(101, 1), Entry(102, 0)}), 0, true, 0);
    Step(5, FRAME);
    Stage(2).CompleteStage();
    // Five frames are 0.1 s, so the second entry is still waiting out its 1 s when the stage ends.
    // These 100 frames last 2 s, long enough for it to appear if the wave had gone on.
    Step(100, FRAME);
    EXPECT_EQ(action->ActiveUnits().size(), 1u);
}

TEST_F(NarrativeStageActionSpawnUnitsTest, WaitingForDeathsCompletesTheStageAfterTheLastDiesAndTheDelay) {
    struct Case {
        const char* name;
        bool spawnAny;
        float delayAfter;
        int minFrames;  // frames of 0.02 s from the wave's end or the deaths to the stage end
        int maxFrames;
    } cases[] = {
        {"nothing spawned: one look, then the delay", false, 0.2f, 26, 28},
        {"units die: within a look plus the delay", true, 0.2f, 10, 28},
        {"without the wait", true, 0, 1, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        BuildWith(Json::array({Entry(100, 0, c.spawnAny), Entry(101, 0, c.spawnAny)}), 0, true, c.delayAfter);
        Step(1, FRAME);
        if (c.spawnAny) {
            ASSERT_EQ(Living(), 2);
            // Thirty frames are more than the 28 allowed for a look plus the delay, so a stage
            // that ignored the living units would have ended by now.
            Step(30, FRAME);
            EXPECT_FALSE(Stage(2).IsEnded()) << "units still live";
            KillAll();
        }
        const int frames = FramesUntilEnded(100);
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
    }
}

}  // namespace
}  // namespace Testing
