/*
 * Checks a flag that several owners vote on, combined by OR or AND, with a default that holds
 * while there are no votes. The table test feeds a list of votes to one token and, after each,
 * compares the combined value; at the end it compares the raised changes, collected by a recorder,
 * with those worked out on the way. The other tests cover resets, the identity of owners and a
 * missing owner.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frame/values/TokenBool.h"
#include "support/TestWorld.h"

namespace {

using namespace Shared;

struct Recorder {
    std::vector<bool> changes;
    void Watch(TokenBool& token) {
        // The handler keeps a pointer to this recorder, so the recorder must stay in place for as
        // long as the token can raise changes.
        token.OnChange.Subscribe(this, [this](bool value) { changes.push_back(value); });
    }
};

struct Vote {
    // An index into the three owners of the test, so it must be 0, 1 or 2. Repeating an index
    // changes that owner's earlier vote.
    int owner;
    bool value;
    // The combined value after this vote, which can differ from the vote itself.
    bool expectedValue;
};

struct CombinationCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the table.
    const char* name;
    bool defaultValue;
    TokenBool::ResultCalculationType rule;
    std::vector<Vote> votes;
};

class FrameTokenBoolCombination : public ::testing::TestWithParam<CombinationCase> {};

TEST_P(FrameTokenBoolCombination, CombinesVotesAndRaisesOnlyOnChange) {
    const CombinationCase& c = GetParam();
    TokenBool token(c.defaultValue, c.rule);
    EXPECT_EQ(token.Value(), c.defaultValue);
    Recorder recorder;
    recorder.Watch(token);
    VoteToken owners[3];

    // Starting from the default means that a first vote which agrees with it is expected to raise
    // nothing.
    bool last = c.defaultValue;
    std::vector<bool> expectedChanges;
    for (const Vote& vote : c.votes) {
        token.SetValue(vote.value, owners[vote.owner]);
        EXPECT_EQ(token.Value(), vote.expectedValue) << "owner " << vote.owner << " votes " << vote.value;
        if (vote.expectedValue != last) {
            expectedChanges.push_back(vote.expectedValue);
        }
        last = vote.expectedValue;
    }
    EXPECT_EQ(recorder.changes, expectedChanges);
}

using Rule = TokenBool::ResultCalculationType;

// The default takes no part once somebody has voted: under OR a single false turns a default of
// true into false. In "AndOneFalseIsEnough" owner 1 pulls the value down, owner 2's true cannot
// lift it, and it rises when owner 1 votes true, so the changes are false, true.
INSTANTIATE_TEST_SUITE_P(
    Tables, FrameTokenBoolCombination,
    ::testing::Values(
        CombinationCase{
            "OrAnyTrueWins", false, Rule::OR, {{0, true, true}, {1, false, true}, {0, false, false}}},
        CombinationCase{
            "OrFalseVotesOverrideTrueDefault", true, Rule::OR, {{0, false, false}, {1, true, true}}},
        CombinationCase{"AndOneFalseIsEnough",
                        true,
                        Rule::AND,
                        {{0, true, true}, {1, false, false}, {2, true, false}, {1, true, true}}},
        CombinationCase{
            "AndTrueVotesOverrideFalseDefault", false, Rule::AND, {{0, true, true}, {1, true, true}}},
        CombinationCase{"SameVoteAgainRaisesNothing", false, Rule::OR, {{0, true, true}, {0, true, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameTokenBool, ResetGoesBackToTheDefaultAndRaisesWhenThatChangesIt) {
    TokenBool token(true, TokenBool::ResultCalculationType::AND);
    Recorder recorder;
    recorder.Watch(token);
    VoteToken owner;

    token.SetValue(false, owner);
    token.Reset();
    EXPECT_TRUE(token.Value());
    // The vote raised false and the reset raised true, because the value went back to a different
    // one.
    EXPECT_EQ(recorder.changes, (std::vector<bool>{false, true}));

    token.Reset();
    EXPECT_EQ(recorder.changes.size(), 2u) << "a reset that changes nothing raises nothing";
}

TEST(FrameTokenBool, ResetForgetsEveryVote) {
    TokenBool token(false, TokenBool::ResultCalculationType::AND);
    VoteToken a;
    VoteToken b;
    token.SetValue(false, a);
    token.SetValue(true, b);
    token.Reset();
    // Under AND a remaining false vote from the first owner would keep the result false, so true
    // proves that the reset removed it.
    token.SetValue(true, b);
    EXPECT_TRUE(token.Value()) << "a's false vote must be gone";
}

TEST(FrameTokenBool, AFreedOwnersVoteNeverPassesToANewOwner) {
    TokenBool token(false, TokenBool::ResultCalculationType::OR);
    auto first = std::make_unique<VoteToken>();
    token.SetValue(true, *first);
    // The freed owner's true vote is not withdrawn; it goes on counting.
    first.reset();
    // The allocator is free to hand the same memory to the next token.
    auto second = std::make_unique<VoteToken>();
    // If owners were told apart by address, this false could replace the only true vote and the
    // value would drop. Under OR the old vote keeps it true.
    token.SetValue(false, *second);
    EXPECT_TRUE(token.Value());
}

TEST(FrameTokenBool, AMissingOwnerIsRefusedAndLogged) {
    Engine::Log::SetEchoToStderr(false);
    Engine::Log::ClearCapture();
    TokenBool token(false, TokenBool::ResultCalculationType::OR);
    // The vote is dropped, so the value stays at its default, and exactly one line is logged.
    token.SetValue(true, nullptr);
    EXPECT_FALSE(token.Value());
    EXPECT_EQ(Engine::Log::Captured().size(), 1u);
    Engine::Log::ClearCapture();
    Engine::Log::SetEchoToStderr(true);
}

class FrameTokenBoolOwners : public Testing::TestWorld {};

TEST_F(FrameTokenBoolOwners, SceneObjectsAndTheirComponentsVoteUnderTheirOwnHandles) {
    Engine::SceneObject& a = Make("a");
    Engine::SceneObject& b = Make("b");
    TokenBool token(true, TokenBool::ResultCalculationType::AND);

    token.SetValue(false, &a);
    token.SetValue(true, &b);
    EXPECT_FALSE(token.Value());
    // This replaces the object's false. Were it added as another vote, the old false would still
    // hold the AND down.
    token.SetValue(true, &a);
    EXPECT_TRUE(token.Value()) << "the same object changes its vote instead of adding one";
    // Takes the second object's vote from true to false through a reference instead of a pointer.
    token.SetValue(false, Engine::Ref<Engine::SceneObject>(&b));
    EXPECT_FALSE(token.Value()) << "a reference votes as its target";
}

}  // namespace
