/*
 * These tests run interactions through real frames of a test world and judge the order of events
 * from one shared text log. Start registers an interaction with the controller held by
 * `InGameContext::Current`, and Step then lets that controller update it, drop it once complete
 * and release it. Two test doubles write the log: one counts its updates, the other runs coroutine
 * sequences for its main work and its clean-up. The context has to exist before Start, and the
 * interaction has to be owned by a shared_ptr, or nothing is registered. Logged errors are
 * compared as well.
 */
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/context/InGameContext.h"
#include "support/TestWorld.h"
#include "units/interactions/InteractionBase.h"
#include "units/interactions/InteractionController.h"
#include "units/interactions/RoutineInteractionBase.h"

namespace {

using MainProject::AiActionState;
using MainProject::InGameContext;
using MainProject::InteractionBase;
using MainProject::RoutineInteractionBase;
using MainProject::StepSequence;
using ::testing::ElementsAre;

/// A plain interaction that completes at its `updatesToComplete`-th update and writes what happens to it.
class Scripted : public InteractionBase {
public:
    Scripted(std::string name, std::vector<std::string>& log, int updatesToComplete)
        : name(std::move(name)), log(log), updatesToComplete(updatesToComplete) {}

    void Update() override {
        ++updates;
        log.push_back("update " + name);
        // The hook runs before the completion check, so an interaction it starts is already
        // registered when this one finishes and leaves the list.
        if (onUpdate) {
            onUpdate();
        }
        // The count is at least 1 here, so an `updatesToComplete` of 0 never completes the
        // interaction by itself. A large value such as 100 keeps it running for the whole test.
        if (updates == updatesToComplete) {
            SetIsCompleted(true);
        }
    }
    void Release() override { log.push_back("release " + name); }

    std::string name;
    // Held by reference, so the log must outlive the interaction.
    std::vector<std::string>& log;
    int updatesToComplete;
    int updates = 0;
    std::function<void()> onUpdate;
};

/// A routine interaction whose main sequence writes "main N" once a frame for `mainSteps` steps.
class Routine : public RoutineInteractionBase {
public:
    Routine(std::vector<std::string>& log, int mainSteps, bool interruptible = true)
        : log(log), mainSteps(mainSteps), interruptible(interruptible) {}

    bool CanBeInterrupted() const override { return interruptible; }
    void Release() override { log.push_back("release"); }

    std::vector<std::string>& log;
    int mainSteps;
    bool interruptible;

protected:
    // The last step does not yield, so the sequence ends in the same resumption that writes it.
    // With `mainSteps` 1 it never suspends; with 3 it yields twice, after "main 1" and "main 2".
    StepSequence Implementation() override {
        for (int i = 1; i <= mainSteps; ++i) {
            log.push_back("main " + std::to_string(i));
            if (i < mainSteps) {
                co_yield nullptr;
            }
        }
    }
    // Takes two resumptions: the first writes "clean-up 1" and suspends, the second writes
    // "clean-up 2" and ends. That gap lets a test see the state between interrupt and completion.
    StepSequence InterruptImplementation() override {
        log.push_back("clean-up 1");
        co_yield nullptr;
        log.push_back("clean-up 2");
    }
};

class InteractionControllerTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Has to come before the Step below, which is what gets the new context's controller
        // started.
        InGameContext::Current = std::make_unique<InGameContext>();
        Step();  // the controller starts
    }
    // Reads through `InGameContext::Current`, so it must not be called once a test has reset the
    // context.
    const std::vector<std::shared_ptr<InteractionBase>>& Active() const {
        return InGameContext::Current->InteractionController->ActiveInteractions();
    }

    std::vector<std::string> log;
};

// A and B finish at their first update and C needs two. Each release directly follows its own
// update, and removing two entries during the walk must not make it skip C.
TEST_F(InteractionControllerTest, CompletedInteractionsLeaveAndAreReleasedInTheSameWalkInListOrder) {
    auto first = std::make_shared<Scripted>("A", log, 1);
    auto second = std::make_shared<Scripted>("B", log, 1);
    auto third = std::make_shared<Scripted>("C", log, 2);
    first->Start();
    second->Start();
    third->Start();

    Step();

    EXPECT_THAT(log, ElementsAre("update A", "release A", "update B", "release B", "update C"));
    // Stops the test on a wrong size, since the next line indexes the list.
    ASSERT_EQ(Active().size(), 1u);
    EXPECT_EQ(Active()[0], third);
}

// The starter's only update starts `late` and then completes the starter. The walk has to cope
// with a list that grows and shrinks under it and still give `late` its first update, 1 of 3, in
// the same frame.
TEST_F(InteractionControllerTest, InteractionsStartedDuringTheWalkAreSteppedInThatWalk) {
    auto late = std::make_shared<Scripted>("late", log, 3);
    auto starter = std::make_shared<Scripted>("starter", log, 1);
    starter->onUpdate = [&late] { late->Start(); };
    starter->Start();

    Step();

    EXPECT_THAT(log, ElementsAre("update starter", "release starter", "update late"));
}

// Creating the object registers nothing; without Start the controller does not know it, however
// many frames pass.
TEST_F(InteractionControllerTest, AnInteractionNeverStartedIsNeverStepped) {
    auto idle = std::make_shared<Scripted>("idle", log, 1);
    Step(3);
    EXPECT_EQ(idle->updates, 0);
    EXPECT_TRUE(Active().empty());
}

TEST_F(InteractionControllerTest, CompletionIsRaisedOnceWhenItTurnsTrue) {
    // A stack object is enough here because it is never started, only told its completion
    // directly.
    Scripted plain("plain", log, 0);
    int raised = 0;
    plain.OnComplete.Subscribe(this, [&raised] { ++raised; });

    // Of the four calls only the second goes from false to true, so the count is 1. Repeating true
    // and going back to false raise nothing.
    plain.SetIsCompleted(false);
    plain.SetIsCompleted(true);
    plain.SetIsCompleted(true);
    plain.SetIsCompleted(false);

    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(plain.IsCompleted());
    EXPECT_FALSE(plain.CanBeInterruptedNow());
}

TEST_F(InteractionControllerTest, APlainInteractionInterruptedLogsAndCompletes) {
    auto plain = std::make_shared<Scripted>("plain", log, 100);
    plain->Start();
    int raised = 0;
    plain->OnComplete.Subscribe(this, [&raised] { ++raised; });

    // A plain interaction has no clean-up to run, so Interrupt reports that and completes it on
    // the spot. The next frame releases it without an update, which is why no "update plain"
    // appears in the log.
    plain->Interrupt();
    Step();

    EXPECT_EQ(raised, 1);
    EXPECT_THAT(log, ElementsAre("release plain"));
    EXPECT_THAT(Errors(), ElementsAre("Interrupt without realisation!"));
}

TEST_F(InteractionControllerTest, ARoutineTakesItsFirstStepAtStartAndCompletesWhenItsStackRunsEmpty) {
    auto oneStep = std::make_shared<Routine>(log, 1);
    EXPECT_TRUE(oneStep->IsCompleted());  // not started counts as not running
    EXPECT_EQ(oneStep->State(), AiActionState::Non);

    // Start itself runs the sequence up to its first yield. With one step there is no yield, so
    // the state is already complete while the controller's list still holds the routine.
    oneStep->Start();
    EXPECT_THAT(log, ElementsAre("main 1"));
    EXPECT_EQ(oneStep->State(), AiActionState::IsCompleted);
    EXPECT_EQ(Active().size(), 1u);  // removed by the next pass

    Step();
    EXPECT_THAT(log, ElementsAre("main 1", "release"));
    EXPECT_TRUE(Active().empty());

    auto threeSteps = std::make_shared<Routine>(log, 3);
    threeSteps->Start();
    // "main 1" came from Start, the first frame writes "main 2", and the second writes "main 3",
    // empties the stack and releases the routine in that same frame.
    Step(2);
    EXPECT_THAT(log, ElementsAre("main 1", "release", "main 1", "main 2", "main 3", "release"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(InteractionControllerTest, AnInterruptDropsTheMainSequenceAndRunsTheCleanUpFromTheNextFrame) {
    auto routine = std::make_shared<Routine>(log, 100);
    routine->Start();
    Step();
    EXPECT_TRUE(routine->CanBeInterruptedNow());

    // Interrupt runs no clean-up step itself. If it did, the first Step below would finish the
    // clean-up and the routine would already count as completed there.
    routine->Interrupt();
    EXPECT_EQ(routine->State(), AiActionState::Interrupting);
    EXPECT_FALSE(routine->CanBeInterruptedNow());
    EXPECT_FALSE(routine->IsCompleted());
    Step();
    EXPECT_FALSE(routine->IsCompleted());
    Step();

    EXPECT_THAT(log, ElementsAre("main 1", "main 2", "clean-up 1", "clean-up 2", "release"));
    EXPECT_EQ(routine->State(), AiActionState::IsCompleted);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(InteractionControllerTest, InterruptibleOnlyWhileInProgressAndAllowedByTheKind) {
    // With 100 steps both routines are still in progress after Start, so the refusal can only come
    // from the flag.
    auto allowed = std::make_shared<Routine>(log, 100, true);
    auto refused = std::make_shared<Routine>(log, 100, false);
    EXPECT_FALSE(allowed->CanBeInterruptedNow());  // not started
    allowed->Start();
    refused->Start();
    EXPECT_TRUE(allowed->CanBeInterruptedNow());
    EXPECT_FALSE(refused->CanBeInterruptedNow());
}

TEST_F(InteractionControllerTest, ARoutinesCompletionCannotBeSetAndItRaisesNoCompletion) {
    // Two steps leave one to run after Start, so the routine is truly unfinished when the test
    // tries to set it completed. The attempt logs an error and changes nothing; the next frame
    // completes it without raising `OnComplete`.
    auto routine = std::make_shared<Routine>(log, 2);
    int raised = 0;
    routine->OnComplete.Subscribe(this, [&raised] { ++raised; });
    routine->Start();
    routine->SetIsCompleted(true);
    EXPECT_FALSE(routine->IsCompleted());
    Step();
    EXPECT_TRUE(routine->IsCompleted());
    EXPECT_EQ(raised, 0);
    EXPECT_THAT(Errors(), ElementsAre(RoutineInteractionBase::SET_COMPLETED_ERROR));
}

/// Yields a number where a step sequence was meant.
class MistakenRoutine : public RoutineInteractionBase {
protected:
    StepSequence Implementation() override { co_yield 0.5f; }
};

// An unusable yield value must not block the sequence: it is logged with its value, and the
// routine still completes by the next frame.
TEST_F(InteractionControllerTest, AnUnknownStepIsLoggedWithTheInteractionsText) {
    auto routine = std::make_shared<MistakenRoutine>();
    routine->Start();
    Step();
    EXPECT_TRUE(routine->IsCompleted());
    EXPECT_THAT(Errors(), ElementsAre("Interaction unknown yield object: 0.5"));
}

TEST_F(InteractionControllerTest, AStartThatCannotRegisterRunsNothing) {
    Routine unshared(log, 1);
    unshared.Start();
    auto withoutLevel = std::make_shared<Routine>(log, 1);
    // The context goes only after the first Start, so each of the two starts has a single reason
    // to fail. A routine normally runs its first step inside Start, so the empty log shows that
    // registration is checked before any step.
    InGameContext::Current.reset();
    withoutLevel->Start();

    EXPECT_TRUE(log.empty());
    EXPECT_EQ(withoutLevel->State(), AiActionState::Non);
    EXPECT_THAT(Errors(),
                ElementsAre(InteractionBase::NOT_SHARED_ERROR, InteractionBase::NO_CONTROLLER_ERROR));
}

}  // namespace
