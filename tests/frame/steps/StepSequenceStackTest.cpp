/*
 * Drives `StepSequenceStack` one update at a time with small coroutine scripts and checks in which
 * update each script line ran. The scripts write to a `Trace`, whose counter the test advances
 * along with the stack's updates, so expected lines such as "2 child 1" state the timing as well
 * as the order. A yielded sequence or wait runs first, and the sequence that yielded it resumes
 * only in a later update.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "frame/steps/AiWaitForSeconds.h"
#include "frame/steps/StepSequence.h"
#include "frame/steps/StepSequenceStack.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "support/TestWorld.h"

namespace {

using MainProject::AiWaitForSeconds;
using MainProject::StepSequence;
using MainProject::StepSequenceStack;
using ::testing::ElementsAre;

// `{0}` takes the yielded value's text: a yielded 7 is logged as "AiAction Unnown yield object:
// 7".
constexpr const char* AI_ACTION_ERROR = "AiAction Unnown yield object: {0}";

/// Which update ran which line of a script.
struct Trace {
    int update = 0;
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(std::to_string(update) + " " + line); }
};

StepSequence Child(Trace& trace) {
    trace.Add("child 1");
    co_yield nullptr;
    trace.Add("child 2");
}

StepSequence Parent(Trace& trace) {
    trace.Add("parent 1");
    co_yield nullptr;
    trace.Add("parent 2");
    co_yield Child(trace);
    trace.Add("parent 3");
}

// Takes `thing` by value, so the coroutine frame owns a copy that outlives the caller's temporary.
template <class T>
StepSequence YieldOnce(T thing, Trace& trace) {
    co_yield thing;
    trace.Add("after");
}

/// `depth` sequences nested one inside the other.
StepSequence Nest(int depth, Trace& trace) {
    trace.Add("in " + std::to_string(depth));
    if (depth > 0) {
        co_yield Nest(depth - 1, trace);
    }
    trace.Add("out " + std::to_string(depth));
}

StepSequence Wait(float seconds, Trace& trace) {
    trace.Add("wait");
    co_yield AiWaitForSeconds(seconds);
    trace.Add("resumed");
}

class StepSequenceStackTest : public Testing::TestWorld {
protected:
    /// Updates the stack once a frame until it is empty (or `limit` updates), counting updates from 0.
    void Run(StepSequenceStack& stack, Trace& trace, int limit = 200) {
        // The counter moves on after each update and so ends as the number of updates made;
        // `limit` stops a script that does not end.
        for (trace.update = 0; trace.update < limit && !stack.IsEmpty(); ++trace.update) {
            stack.Update();
            Step();
        }
    }
};

TEST_F(StepSequenceStackTest, EveryHandOverCostsAFrame) {
    Trace trace;
    StepSequenceStack stack(AI_ACTION_ERROR);
    stack.Push(Parent(trace));

    stack.Update();
    trace.update = 1;
    stack.Update();
    EXPECT_EQ(stack.Count(), 2u);  // the child is on top but has not run yet
    for (trace.update = 2; !stack.IsEmpty(); ++trace.update) {
        stack.Update();
    }

    EXPECT_THAT(trace.lines, ElementsAre("0 parent 1", "1 parent 2", "2 child 1", "3 child 2", "4 parent 3"));
    EXPECT_EQ(trace.update, 5);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(StepSequenceStackTest, SequencesNestDeeperThanTheInitialReservation) {
    Trace trace;
    StepSequenceStack stack(AI_ACTION_ERROR);
    stack.Push(Nest(5, trace));
    for (trace.update = 0; trace.update < 5; ++trace.update) {
        stack.Update();
    }
    // Five updates have each started one level and pushed the next, so levels 5 to 1 wait under
    // level 0, which has not run.
    EXPECT_EQ(stack.Count(), 6u);
    for (; !stack.IsEmpty(); ++trace.update) {
        stack.Update();
    }

    // Level 0 yields nothing, so it enters and leaves in update 5; each outer level then needs one
    // update to finish.
    EXPECT_THAT(trace.lines, ElementsAre("0 in 5", "1 in 4", "2 in 3", "3 in 2", "4 in 1", "5 in 0",
                                         "5 out 0", "6 out 1", "7 out 2", "8 out 3", "9 out 4", "10 out 5"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(StepSequenceStackTest, AnEmptySequenceEndsAtItsFirstStep) {
    StepSequenceStack stack(AI_ACTION_ERROR);
    stack.Push(StepSequence());
    stack.Update();
    EXPECT_TRUE(stack.IsEmpty());
}

TEST_F(StepSequenceStackTest, AnUnknownYieldIsLoggedWithTheOwnersTextAndTheSequenceGoesOn) {
    Trace number;
    StepSequenceStack action(AI_ACTION_ERROR);
    action.Push(YieldOnce(7, number));
    Trace engineWait;
    StepSequenceStack custom("Custom step {0} refused");
    custom.Push(YieldOnce(Engine::WaitSeconds{1}, engineWait));

    Run(action, number);
    Run(custom, engineWait);

    EXPECT_THAT(number.lines, ElementsAre("1 after"));
    EXPECT_THAT(engineWait.lines, ElementsAre("1 after"));
    EXPECT_THAT(Errors(),
                ElementsAre("AiAction Unnown yield object: 7", "Custom step Engine::WaitSeconds refused"));
}

TEST_F(StepSequenceStackTest, AWaitEndsInTheFirstFrameItsTimeHasComeAndItsParentResumesOneFrameLater) {
    struct Case {
        float seconds;
        int resumedAt;  // update index, at 1/60 s a frame, the wait made in update 0
    };
    // 0.09 s is 5.4 frames: the wait ends in update 6 and its parent resumes in 7. Likewise 0.49 s
    // is 29.4 frames, which gives 30 and then 31; a zero wait still takes update 1 for itself.
    const Case cases[] = {{0.0f, 2}, {0.09f, 7}, {0.49f, 31}};
    for (const Case& c : cases) {
        Testing::ResetEngine();
        Trace trace;
        StepSequenceStack stack(AI_ACTION_ERROR);
        stack.Push(Wait(c.seconds, trace));
        Run(stack, trace);
        EXPECT_THAT(trace.lines, ElementsAre("0 wait", std::to_string(c.resumedAt) + " resumed"))
            << c.seconds;
    }
}

TEST_F(StepSequenceStackTest, AWaitStandsStillWhileTheGameIsPaused) {
    Trace trace;
    StepSequenceStack stack(AI_ACTION_ERROR);
    stack.Push(Wait(0.05f, trace));
    Engine::Time::SetTimeScale(0);
    Run(stack, trace, 100);
    EXPECT_THAT(trace.lines, ElementsAre("0 wait"));

    Engine::Time::SetTimeScale(1);
    Run(stack, trace);
    // The second `Run` counts from 0 again, so only the number of lines is checked, not the stamp.
    EXPECT_EQ(trace.lines.size(), 2u);
}

TEST_F(StepSequenceStackTest, ClearingFromInsideAStepDropsTheRunningSequenceAndWhatItYielded) {
    Trace trace;
    StepSequenceStack stack(AI_ACTION_ERROR);
    // No captures: a coroutine lambda's captures live in the closure, not in the frame, so what it
    // needs comes in as parameters.
    auto replaceItself = [](StepSequenceStack& owner, Trace& log) -> StepSequence {
        owner.Clear();
        owner.Push(Child(log));
        co_yield Child(log);  // ignored: its sequence was dropped
        log.Add("never");
    };
    stack.Push(replaceItself(stack, trace));
    Run(stack, trace);
    // The replacement starts in update 1. A second pair of child lines would show that the yielded
    // child had been pushed too.
    EXPECT_THAT(trace.lines, ElementsAre("1 child 1", "2 child 2"));
}

}  // namespace
