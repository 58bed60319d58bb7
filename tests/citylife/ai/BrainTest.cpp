/*
 * Checks how a brain rates its actions, picks one, keeps or interrupts it and chooses again when
 * it ends. The tests build configs with AddAction and Score, turn them into a brain with
 * MakeBrain, and drive it by calling Update with growing times in seconds. They read the outcome
 * from Running, from the evaluation counter of a fake estimation and from the log of a scripted
 * action. The fixture owns the configs, so a test can change a score between two updates and the
 * next evaluation uses it.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "citylife/ai/AiAction.h"
#include "citylife/ai/AiController.h"
#include "citylife/ai/AiFakes.h"
#include "citylife/ai/Brain.h"
#include "citylife/ai/BrainConfig.h"
#include "citylife/ai/ConstantEstimation.h"
#include "citylife/ai/DistanceToUserEstimation.h"
#include "citylife/ai/EstimationHelper.h"
#include "frame/tags/ObjectTagRegistrarOnEnable.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/TypeRegistry.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace Testing {
TOWNHOLD_REFLECTED(ScriptedActionConfig);
}  // namespace Testing

namespace {

using MainProject::AiAction;
using MainProject::AiActionState;
using MainProject::Brain;
using MainProject::BrainConfig;
using MainProject::Estimation;
using MainProject::EstimationHelper;
using MainProject::ISceneObject;
using Testing::FakeEstimationConfig;
using Testing::ScriptedActionConfig;

/// A brain on a bare owner, its actions and estimations built in code.
class BrainTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        owner = &Make("Owner").AddComponent<MainProject::ObjectTagRegistrarOnEnable>();
    }

    // Owns the new config in actionConfigs and lists only its raw pointer in brainConfig. The
    // returned reference stays valid when more actions are added, because a growing vector moves
    // the unique_ptrs and not the configs.
    ScriptedActionConfig& AddAction(const std::string& label,
                                    std::vector<const FakeEstimationConfig*> scores) {
        actionConfigs.push_back(std::make_unique<ScriptedActionConfig>(label));
        ScriptedActionConfig& action = *actionConfigs.back();
        action.Estimations.assign(scores.begin(), scores.end());
        brainConfig.Actions.push_back(&action);
        return action;
    }

    FakeEstimationConfig& Score(std::optional<float> value) {
        estimationConfigs.push_back(std::make_unique<FakeEstimationConfig>());
        estimationConfigs.back()->value = value;
        return *estimationConfigs.back();
    }

    // A second call destroys the previous brain, so a reference returned earlier must not be used
    // after it.
    Brain& MakeBrain() {
        brain = brainConfig.CreateInstance(*owner);
        return *brain;
    }

    // Needs MakeBrain first. The cast holds because the tests that call this build their actions
    // from ScriptedActionConfig alone. The fallback is static since the function returns a
    // reference, which would dangle on a local string.
    const std::string& Running() const {
        static const std::string none = "none";
        const AiAction* current = brain->CurrentAction();
        return current != nullptr ? static_cast<const Testing::ScriptedAction*>(current)->Config().label
                                  : none;
    }

    ISceneObject* owner = nullptr;
    BrainConfig brainConfig;
    std::vector<std::unique_ptr<ScriptedActionConfig>> actionConfigs;
    std::vector<std::unique_ptr<FakeEstimationConfig>> estimationConfigs;
    // Declared after the configs and therefore destroyed before them, as its actions refer to
    // their configs.
    std::unique_ptr<Brain> brain;
};

// With p as the product, the expected values follow 1 - (1 - p) * (1 - p), for two scores and for
// three alike. For {0.5, 0.5, 1}, p is 0.25 and the result is 1 - 0.5625 = 0.4375; a single score
// is returned as it is. A score at or below 0 gives 0, so two negatives cannot multiply into a
// positive 4.
TEST_F(BrainTest, TheScoreOfAnActionIsTheCompensatedProductOfItsEstimations) {
    struct Case {
        const char* name;
        std::vector<std::optional<float>> scores;
        float expected;
    };
    const Case cases[] = {
        {"no estimations", {}, 0.0f},
        {"one keeps its value", {0.5f}, 0.5f},
        {"two are raised", {0.5f, 1.0f}, 0.75f},
        {"0.9 by 1 is 0.99", {0.9f, 1.0f}, 0.99f},
        {"three multiply first", {0.5f, 0.5f, 1.0f}, 0.4375f},
        {"a zero stops it", {1.0f, 0.0f}, 0.0f},
        {"a negative stops it", {-2.0f, -2.0f}, 0.0f},
        {"an empty score scores 0", {1.0f, std::nullopt}, 0.0f},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<Estimation>> made;
        std::vector<Estimation*> estimations;
        for (const std::optional<float>& score : c.scores) {
            made.push_back(Score(score).CreateInstance(*owner));
            estimations.push_back(made.back().get());
        }
        // Cleared per case, so the error expected below comes from this case alone.
        Engine::Log::ClearCapture();
        EXPECT_FLOAT_EQ(EstimationHelper::GetScore(estimations), c.expected) << c.name;
        const bool empty = std::find(c.scores.begin(), c.scores.end(), std::nullopt) != c.scores.end();
        EXPECT_EQ(Errors(), empty ? std::vector<std::string>{"Estimation: null score after EvaluateScore"}
                                  : std::vector<std::string>{})
            << c.name;
    }
    EXPECT_FLOAT_EQ(EstimationHelper::NormalizeScore(0.5f, 1), 0.5f);
    EXPECT_FLOAT_EQ(EstimationHelper::NormalizeScore(0.5f, 3), 0.75f);
}

TEST_F(BrainTest, AZeroEarlyInAnActionLeavesItsLaterEstimationsUnevaluated) {
    FakeEstimationConfig& zero = Score(0.0f);
    FakeEstimationConfig& later = Score(1.0f);
    AddAction("Cut", {&zero, &later});
    AddAction("Other", {&Score(0.5f)});
    MakeBrain().Update(0.0f);
    EXPECT_EQ(Running(), "Other");
    EXPECT_EQ(later.evaluations, 0);

    AddAction("Needs", {&later});  // another action lists it: now it is worked out, once
    // The counter lives in the config and runs on across brains. It was 0 before, so the 1 comes
    // from Needs; Cut still stops at its zero.
    MakeBrain().Update(0.0f);
    EXPECT_EQ(later.evaluations, 1);
}

TEST_F(BrainTest, AnEstimationSharedByActionsIsEvaluatedOncePerChoice) {
    FakeEstimationConfig& shared = Score(0.5f);
    FakeEstimationConfig& more = Score(1.0f);
    AddAction("A", {&shared});
    AddAction("B", {&shared, &more});
    AddAction("C", {&more, &shared});
    Brain& made = MakeBrain();
    EXPECT_EQ(made.Actions()[1].Estimations[0], made.Actions()[2].Estimations[1])
        << "one estimation per asset";

    made.Update(0.0f);
    EXPECT_EQ(shared.evaluations, 1);
    EXPECT_EQ(more.evaluations, 1);
    EXPECT_EQ(Running(), "B") << "0.75 beats 0.5; C ties with B and comes later";
    // True has the scores worked out again, taking the counter from 1 to 2; false chooses from the
    // scores already held and leaves it at 2.
    made.GetBestAction(true);
    EXPECT_EQ(shared.evaluations, 2) << "each choice starts afresh";
    made.GetBestAction(false);
    EXPECT_EQ(shared.evaluations, 2) << "kept scores are reused";
}

// Only a strictly higher score replaces the best so far, so ties go to the earlier action. The
// first action is chosen even when it scores 0, so low scores alone do not leave the brain idle.
TEST_F(BrainTest, TheBestActionIsTheStrictlyHighestOrTheFirst) {
    struct Case {
        const char* name;
        std::vector<float> scores;
        const char* expected;
    };
    const Case cases[] = {
        {"the highest", {0.2f, 0.9f, 0.5f}, "1"},
        {"equal highest: the earlier", {0.2f, 0.7f, 0.7f}, "1"},
        {"every action 0: the first", {0.0f, 0.0f, 0.0f}, "0"},
    };
    for (const Case& c : cases) {
        // Empties just the list the next brain is built from. The old configs stay in
        // actionConfigs, because the previous brain lives until MakeBrain replaces it.
        brainConfig.Actions.clear();
        for (size_t i = 0; i < c.scores.size(); ++i) {
            AddAction(std::to_string(i), {&Score(c.scores[i])});
        }
        MakeBrain().Update(0.0f);
        EXPECT_EQ(Running(), c.expected) << c.name;
    }
}

// An equal score is enough to interrupt, although it is not enough to win a choice from an earlier
// action. Scores of 0 interrupt nothing, even when equal.
TEST_F(BrainTest, AnotherActionInterruptsAtACheckWhenItRatesAtLeastAsHigh) {
    struct Case {
        const char* name;
        float running;
        float other;
        bool interrupts;
    };
    const Case cases[] = {
        {"equal scores interrupt", 0.6f, 0.6f, true},
        {"a higher one interrupts", 0.6f, 0.8f, true},
        {"a lower one does not", 0.7f, 0.6f, false},
        {"nothing above 0 does not", 0.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        brainConfig.Actions.clear();
        FakeEstimationConfig& other = Score(0.0f);
        FakeEstimationConfig& running = Score(1.0f);
        // Listed first so that at 0.6 against 0.6 the choice after the interruption falls to
        // Other; listed behind Running, it would lose the tie.
        AddAction("Other", {&other});
        ScriptedActionConfig& longRunning = AddAction("Running", {&running});
        longRunning.interruptible = true;
        Brain& made = MakeBrain();
        made.Update(0.0f);
        ASSERT_EQ(Running(), "Running") << c.name;
        other.value = c.other;
        running.value = c.running;
        // The default delay is longer than 0.05 s and at most 0.1 s, so this update must leave the
        // action alone and the next one must check.
        made.Update(0.05f);
        EXPECT_EQ(longRunning.Count("interrupt"), 0) << c.name << ": no check before the delay";
        made.Update(0.1f);
        EXPECT_EQ(longRunning.Count("interrupt"), c.interrupts ? 1 : 0) << c.name;
        const bool otherWins = c.interrupts && c.other >= c.running;
        EXPECT_EQ(Running(), otherWins ? "Other" : "Running")
            << c.name << ": the new choice in the same frame";
    }
}

TEST_F(BrainTest, ChecksComeAtMostOncePerDelayAndNeverForAnUninterruptibleAction) {
    FakeEstimationConfig& score = Score(1.0f);
    ScriptedActionConfig& checked = AddAction("Checked", {&score});
    checked.interruptible = true;
    brainConfig.InterruptionCheckDelay = 0.125f;  // frames of 1/64 s: a check every 8 frames, exactly
    Brain& made = MakeBrain();
    // Checks fall on frames 8, 16 and so on up to 64. Multiples of 1/64 are exact in a float, so
    // no check slips to a neighbouring frame.
    for (int frame = 0; frame <= 64; ++frame) {
        made.Update(static_cast<float>(frame) / 64.0f);
    }
    EXPECT_EQ(score.evaluations, 1 + 8) << "the first choice, then one check per 0.125 s over a second";

    checked.interruptible = false;
    checked.steps = 30;
    // Better equals Checked at 1.0, which would be enough to interrupt it at a check. Checked
    // starts because it is listed first and stays because it is not interruptible.
    AddAction("Better", {&Score(1.0f)});
    Brain& stubborn = MakeBrain();
    stubborn.Update(0.0f);
    ASSERT_EQ(Running(), "Checked");
    // Frames 0 to 29 are the 30 steps; the end comes with the next update, at 0.5 s.
    for (int frame = 1; frame < 30; ++frame) {
        stubborn.Update(static_cast<float>(frame) / 64.0f);
        ASSERT_EQ(Running(), "Checked") << "frame " << frame;
    }
    EXPECT_EQ(checked.Count("end"), 0);
    stubborn.Update(0.5f);
    EXPECT_EQ(checked.Count("end"), 1) << "it ran its whole course";
}

// An action with one step does it in the update that starts it and ends in the following one. That
// same update chooses again, and as Once is the sole action it is reset and started anew, leaving
// no frame without an action.
TEST_F(BrainTest, AnEndedActionIsFollowedInTheSameFrameByAFreshlyResetChoice) {
    ScriptedActionConfig& once = AddAction("Once", {&Score(1.0f)});
    once.steps = 1;
    Brain& made = MakeBrain();
    made.Update(0.0f);
    EXPECT_THAT(once.log, ::testing::ElementsAre("Once reset", "Once start", "Once step"))
        << "the first update chooses and starts at once";
    made.Update(0.1f);
    EXPECT_THAT(once.log, ::testing::ElementsAre("Once reset", "Once start", "Once step", "Once end",
                                                 "Once reset", "Once start", "Once step"));
    EXPECT_EQ(made.CurrentAction()->State(), AiActionState::InProgress);
}

TEST_F(BrainTest, ABrainWithoutAValidActionIdlesWithOneError) {
    FakeEstimationConfig& invalid = Score(1.0f);
    invalid.valid = false;
    AddAction("Invalid", {&invalid});
    brainConfig.Actions.push_back(nullptr);
    Engine::Log::ClearCapture();
    Brain& made = MakeBrain();
    EXPECT_THAT(Errors(), ::testing::ElementsAre(::testing::HasSubstr("no valid action for Owner")));
    made.Update(0.0f);
    made.Update(1.0f);
    EXPECT_EQ(made.CurrentAction(), nullptr);
    EXPECT_TRUE(actionConfigs[0]->log.empty());
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(BrainTest, DisposingDisposesEveryActionOnce) {
    ScriptedActionConfig& first = AddAction("First", {});
    ScriptedActionConfig& second = AddAction("Second", {});
    Brain& made = MakeBrain();
    made.Dispose();
    // The destructor runs after an explicit Dispose and must not dispose the actions a second
    // time. The counts can still be read, as the log belongs to the configs.
    brain.reset();
    EXPECT_EQ(first.Count("dispose"), 1);
    EXPECT_EQ(second.Count("dispose"), 1);
}

TEST_F(BrainTest, ABrainAssetReadsItsActionAssetsAndTheirSharedEstimationAssets) {
    Testing::ContentFolder content;
    content.Write("ai/Base", R"({"type": "ConstantEstimationConfig", "Value": 0.25})");
    content.Write("ai/Near", R"({"type": "DistanceToUserEstimationConfig", "DistanceCurve": {"keys": [
        {"time": 0, "value": 1}, {"time": 4, "value": 0}]}})");
    content.Write("ai/Wander", R"({"type": "ScriptedActionConfig", "Estimations": ["ai/Base", "ai/Near"]})");
    content.Write("ai/Idle", R"({"type": "ScriptedActionConfig", "Estimations": ["ai/Base"]})");
    content.Write("ai/Brain", R"({"type": "BrainConfig", "InterruptionCheckDelay": 0.5,
        "Actions": ["ai/Wander", "ai/Idle"]})");
    const auto* asset = Engine::AssetDatabase::Load<BrainConfig>("ai/Brain");
    ASSERT_NE(asset, nullptr);
    EXPECT_FLOAT_EQ(asset->InterruptionCheckDelay, 0.5f);
    ASSERT_EQ(asset->Actions.size(), 2u);
    const auto* near = Engine::AssetDatabase::Load<MainProject::DistanceToUserEstimationConfig>("ai/Near");
    ASSERT_NE(near, nullptr);
    EXPECT_FLOAT_EQ(near->DistanceCurve.Evaluate(2), 0.5f);

    std::unique_ptr<Brain> made = asset->CreateInstance(*owner);
    ASSERT_EQ(made->Actions().size(), 2u);
    EXPECT_EQ(made->Actions()[0].Estimations[0], made->Actions()[1].Estimations[0])
        << "one estimation per asset";
    EXPECT_EQ(made->Actions()[0].Estimations[0]->name(), "Base");
    EXPECT_EQ(made->Actions()[0].Action->name(), "Wander");
    // Near scores 0 without a player, so Wander's product is 0.25 * 0 = 0 and Idle wins with its
    // single 0.25.
    made->Update(0.0f);
    EXPECT_EQ(made->CurrentAction(), made->Actions()[1].Action.get()) << "no player: only idling scores";
}

}  // namespace
